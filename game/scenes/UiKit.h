#pragma once
// Building blocks for scene builders' UI: panels, labels, buttons, sliders and
// toggles laid out in canvas units on a 1280x720 reference canvas.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteKind.h"
#include "engine/ui/TextStyle.h"

namespace yc {

class Button;
class Canvas;
class Dropdown;
class InputField;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;
class Toggle;
struct Sprite;

struct UiPlace {
    Vector2 anchor{0.5f, 0.5f};  // where in the parent, as fractions
    Vector2 position{0, 0};      // canvas units from the anchor
    Vector2 size{100, 40};       // canvas units
    Vector2 pivot{0.5f, 0.5f};
};

// How a label's text is drawn; callers name the fields they change, e.g. {.fontSize = 30, .bold = true}.
struct LabelStyle {
    int fontSize = 26;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color = Color::White();
    bool bold = false;
};

class UiKit {
public:
    static Canvas& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
    static void MakeEventSystem(Scene& scene);
    // A rectangle that covers its parent.
    static RectTransform& Stretch(Scene& scene, GameObject& parent, const std::string& name);
    static RectTransform& Place(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place);
    static Image& Panel(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                        const Color& color);
    static Image& FullPanel(Scene& scene, GameObject& parent, const std::string& name, const Color& color);
    static Text& Label(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                       const UiPlace& place, const LabelStyle& style);
    // A raised key: rounded, with a rim and a shadow; lighter under the pointer, darker and sunk while
    // held, dimmed (still opaque) while it cannot be pressed. Its label is the child "Text".
    static Button& MakeButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                              const UiPlace& place, std::function<void()> onClick);
    // An icon on a button, in its label's colour: before the label, which moves over to make room, or
    // alone in the middle of a square button (the label stays, for what reads the texts, but is not drawn).
    enum class IconPlace { BeforeLabel, Alone };
    static Image& AddIcon(Scene& scene, Button& button, SpriteKind icon, IconPlace place = IconPlace::BeforeLabel);
    // The sprite that names one of the renderer's shapes; every image of a shape shares it.
    static const std::shared_ptr<Sprite>& Shape(SpriteKind kind);
    // Gives a panel's image rounded corners.
    static void RoundCorners(Image& image);
    static Slider& MakeSlider(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                              float minValue, float maxValue);
    static Toggle& MakeToggle(Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                              const UiPlace& place);
    // A one-line text field with a child "Text" that shows what is typed and a "Placeholder" shown
    // while it is empty.
    static InputField& MakeInputField(Scene& scene, GameObject& parent, const std::string& name,
                                      const std::string& placeholder, const UiPlace& place);
    // A drop-down whose child "Label" shows the chosen option.
    static Dropdown& MakeDropdown(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place);

    // The scene's button cue, for a button's onClick; nothing when the scene has no sound controller.
    static void PlayClick();

    // The name of the card a panel or dialog lays its content on, which tests and lookups reach by path.
    static constexpr const char* kCard = "Card";

    // Opaque: nothing of the screen behind a panel shows through it.
    static constexpr Color kPanelColor{0.08f, 0.1f, 0.12f, 1.0f};
    static constexpr Color kButtonColor{0.93f, 0.66f, 0.24f, 1.0f};
    static constexpr Color kTextDark{0.12f, 0.1f, 0.08f, 1.0f};
    // The smallest type of a screen: 12 pixels tall where the canvas is drawn at half size.
    static constexpr int kSmallestFont = 24;
};

}  // namespace yc
