#pragma once
// Building blocks for scene builders' UI: panels, labels, buttons, sliders and
// toggles laid out in canvas units on a 1280x720 reference canvas.
#include <functional>
#include <string>

#include "engine/core/Math.h"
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
    static Button& MakeButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                              const UiPlace& place, std::function<void()> onClick);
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

    static constexpr Color kPanelColor{0.08f, 0.1f, 0.12f, 0.86f};
    static constexpr Color kButtonColor{0.86f, 0.62f, 0.22f, 1.0f};
    static constexpr Color kTextDark{0.12f, 0.1f, 0.08f, 1.0f};
};

}  // namespace yc
