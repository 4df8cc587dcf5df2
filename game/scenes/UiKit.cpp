#include "game/scenes/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/SoundController.h"
#include "game/scenes/SceneKit.h"

namespace yc {

Canvas& UiKit::MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = scene.CreateGameObject(name);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

void UiKit::MakeEventSystem(Scene& scene) { scene.CreateGameObject("EventSystem").AddComponent<EventSystem>(); }

RectTransform& UiKit::Stretch(Scene& scene, GameObject& parent, const std::string& name) {
    GameObject& object = SceneKit::Child(scene, &parent, name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.Stretch();
    return rect;
}

RectTransform& UiKit::Place(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place) {
    GameObject& object = SceneKit::Child(scene, &parent, name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(place.anchor, place.anchor);
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return rect;
}

Image& UiKit::Panel(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                    const Color& color) {
    RectTransform& rect = Place(scene, parent, name, place);
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

Image& UiKit::FullPanel(Scene& scene, GameObject& parent, const std::string& name, const Color& color) {
    RectTransform& rect = Stretch(scene, parent, name);
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

Text& UiKit::Label(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                   const UiPlace& place, const LabelStyle& style) {
    RectTransform& rect = Place(scene, parent, name, place);
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = style.fontSize;
    label.alignment = style.alignment;
    label.color = style.color;
    label.fontStyle = style.bold ? FontStyle::Bold : FontStyle::Normal;
    label.raycastTarget = false;  // labels never catch a press meant for the bow
    return label;
}

Button& UiKit::MakeButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                          const UiPlace& place, std::function<void()> onClick) {
    Image& background = Panel(scene, parent, name, place, kButtonColor);
    Button& button = background.gameObject().AddComponent<Button>();
    button.targetGraphic = &background;
    if (onClick) button.onClick.AddListener(std::move(onClick));
    Label(scene, background.gameObject(), "Text", label, {{0.5f, 0.5f}, {0, 0}, place.size},
          {.fontSize = 22, .color = kTextDark, .bold = true});
    return button;
}

Slider& UiKit::MakeSlider(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                          float minValue, float maxValue) {
    Image& track = Panel(scene, parent, name, place, {0.25f, 0.25f, 0.28f, 1});
    GameObject& object = track.gameObject();
    RectTransform& fill = Stretch(scene, object, "Fill");
    fill.gameObject().AddComponent<Image>().color = kButtonColor;
    fill.gameObject().GetComponent<Image>()->raycastTarget = false;
    RectTransform& handle = Place(scene, object, "Handle", {{0, 0.5f}, {0, 0}, {place.size.y, place.size.y * 1.3f}});
    Image& knob = handle.gameObject().AddComponent<Image>();
    knob.color = {0.95f, 0.92f, 0.85f, 1};
    knob.raycastTarget = false;
    Slider& slider = object.AddComponent<Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.targetGraphic = &knob;
    return slider;
}

Toggle& UiKit::MakeToggle(Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                          const UiPlace& place) {
    RectTransform& rect = Place(scene, parent, name, place);
    GameObject& object = rect.gameObject();
    Image& box = Panel(scene, object, "Background", {{0, 0.5f}, {place.size.y * 0.5f, 0}, {place.size.y, place.size.y}},
                       {0.95f, 0.92f, 0.85f, 1});
    Image& check = Panel(scene, box.gameObject(), "Checkmark",
                         {{0.5f, 0.5f}, {0, 0}, {place.size.y * 0.6f, place.size.y * 0.6f}}, kButtonColor);
    check.raycastTarget = false;
    Label(scene, object, "Label", label, {{0, 0.5f}, {place.size.y * 1.3f, 0}, {place.size.x, place.size.y}, {0, 0.5f}},
          {.fontSize = 20, .alignment = TextAnchor::MiddleLeft});
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    return toggle;
}

void UiKit::PlayClick() {
    if (SoundController* sound = SoundController::data.Get()) sound->PlayUIButton();
}

InputField& UiKit::MakeInputField(Scene& scene, GameObject& parent, const std::string& name,
                                  const std::string& placeholder, const UiPlace& place) {
    Image& box = Panel(scene, parent, name, place, {0.95f, 0.92f, 0.85f, 1});
    const UiPlace inside{.position = {0, 0}, .size = {place.size.x - 24, place.size.y}};
    Text& text = Label(scene, box.gameObject(), "Text", "", inside,
                       {.fontSize = 26, .alignment = TextAnchor::MiddleLeft, .color = kTextDark});
    text.horizontalOverflow = HorizontalWrapMode::Wrap;  // a long name stays inside the box
    Text& hint = Label(scene, box.gameObject(), "Placeholder", placeholder, inside,
                       {.fontSize = 26, .alignment = TextAnchor::MiddleLeft, .color = {0.45f, 0.42f, 0.38f, 1}});
    InputField& field = box.gameObject().AddComponent<InputField>();
    field.targetGraphic = &box;
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

Dropdown& UiKit::MakeDropdown(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place) {
    Image& box = Panel(scene, parent, name, place, {0.95f, 0.92f, 0.85f, 1});
    Text& caption =
        Label(scene, box.gameObject(), "Label", "", {.position = {0, 0}, .size = {place.size.x - 24, place.size.y}},
              {.fontSize = 24, .alignment = TextAnchor::MiddleLeft, .color = kTextDark});
    Dropdown& dropdown = box.gameObject().AddComponent<Dropdown>();
    dropdown.targetGraphic = &box;
    dropdown.captionText = &caption;
    return dropdown;
}

}  // namespace yc
