/*
 * Builds the basic interface widgets that the scenes are made of, each as scene objects with their
 * components set up and connected. Stretch and Place create the rectangles; Panel, FullPanel and
 * Label put an image or text on them; the button, slider, toggle, input field and dropdown are
 * composed from those. The functions return references to components that live in the scene, so
 * callers go on adjusting them. The one state kept here is the cache of shaped sprites in Shape,
 * shared by the widgets.
 */
#include "game/scenes/UiKit.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeBitmaps.h"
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

namespace {

// Draws the image as a nine-part shape whose corners measure cornerUnits on the canvas whatever
// the image's size. sliceUv is the share of the texture a corner takes up; the cast comes before
// the division because two integers would give 0.
void Slice(Image& image, SpriteKind face, float cornerUnits) {
    image.sprite = UiKit::Shape(face);
    image.type = Image::Type::Sliced;
    image.sliceSize = cornerUnits;
    image.sliceUv = static_cast<float>(ShapeBitmaps::kCornerPx) / ShapeBitmaps::kSizePx;
}

// The tints of every widget: lighter under the pointer, darker held, dimmed but opaque when it cannot be
// pressed. One chosen by a click looks as at rest once the pointer has left it; the keys' focus has its
// own rim.
constexpr Selectable::ColorBlock kKeyTints{
    .normalColor = Color::White(),
    .highlightedColor = {1.12f, 1.12f, 1.12f, 1},
    .pressedColor = {0.7f, 0.7f, 0.7f, 1},
    .selectedColor = Color::White(),
    .disabledColor = {0.55f, 0.55f, 0.55f, 1},
};
constexpr Color kShadow{0, 0, 0, 0.4f};

}  // namespace

const std::shared_ptr<Sprite>& UiKit::Shape(SpriteKind kind) {
    // The shaped sprites carry no pixels: the renderer draws its own texture of each.
    static std::shared_ptr<Sprite> shapes[kShapedSpriteKinds + static_cast<int>(SpriteKind::Ring)];
    // The enum's value is the index, so valid kinds run up to one less than Ring's value plus
    // kShapedSpriteKinds. A sprite is made at the first request and shared from then on, and the
    // returned reference stays good because the array is static.
    auto& shape = shapes[static_cast<int>(kind)];
    if (!shape)
        shape = Sprite::Procedural("Shape", static_cast<std::uint32_t>(kind),
                                   {ShapeBitmaps::kSizePx, ShapeBitmaps::kSizePx});
    return shape;
}

Canvas& UiKit::MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = scene.CreateGameObject(name);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

void UiKit::MakeEventSystem(Scene& scene) { scene.CreateGameObject("EventSystem").AddComponent<EventSystem>(); }

// The new rectangle follows its parent's size, whereas one made by Place has a size of its own.
RectTransform& UiKit::Stretch(Scene& scene, GameObject& parent, const std::string& name) {
    GameObject& object = SceneKit::Child(scene, &parent, name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.Stretch();
    return rect;
}

RectTransform& UiKit::Place(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place) {
    GameObject& object = SceneKit::Child(scene, &parent, name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Both anchors are the same point, which makes sizeDelta the rectangle's real size instead of
    // a margin against the parent. With anchor and pivot at the top centre and position {0, -18},
    // the top edge hangs 18 units below the parent's top.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return rect;
}

// Leaves raycastTarget at the Image's default. Callers that add a panel as mere decoration on a
// control switch it off themselves.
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
    // Corners about a fifth of the key's height: round on a small key, not a pill on a large one.
    Slice(background, SpriteKind::ButtonFace, std::clamp(place.size.y * 0.22f, 8.0f, 16.0f));
    background.shadowColor = kShadow;
    // The shadow falls by 8 percent of the height, held between 3 and 6 units: a key 50 high gets
    // 4, and one over 75 high stays at 6.
    background.shadowOffset = {0, -std::clamp(place.size.y * 0.08f, 3.0f, 6.0f)};
    Button& button = background.gameObject().AddComponent<Button>();
    button.targetGraphic = &background;
    button.colors = kKeyTints;
    // An empty function leaves the button without a listener, so a caller may add one to the
    // returned button later.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // The label is as large as the key and centred on it. AddIcon looks for this child and starts
    // from that size when it makes room.
    Label(scene, background.gameObject(), "Text", label, {{0.5f, 0.5f}, {0, 0}, place.size},
          {.fontSize = kSmallestFont, .color = kTextDark, .bold = true});
    return button;
}

Image& UiKit::AddIcon(Scene& scene, Button& button, SpriteKind icon, IconPlace place) {
    GameObject& key = button.gameObject();
    // sizeDelta is the key's real size only because Place joins the anchors. On a stretched key it
    // would be a margin, and the icon's size would be wrong.
    const Vector2 size = key.GetComponent<RectTransform>()->sizeDelta;
    Text* label = key.GetComponentInChildren<Text>();  // the one MakeButton gave it
    const float side = size.y * 0.6f;
    const bool alone = place == IconPlace::Alone;
    // The icon copies the label's colour here, before the Alone case makes the label clear. Done
    // the other way round, the icon would be clear as well.
    Image& image = Panel(scene, key, "Icon",
                         {.anchor = {alone ? 0.5f : 0.0f, 0.5f},
                          .position = {alone ? 0.0f : size.y * 0.25f + side * 0.5f, 0},
                          .size = {side, side}},
                         label ? label->color : kTextDark);
    image.sprite = Shape(icon);
    image.preserveAspect = true;
    image.raycastTarget = false;
    if (label) {
        if (alone) {
            // The label stays in place with its text and only turns invisible.
            label->color.a = 0;
        } else {
            // The label keeps its middle in the room the icon leaves.
            RectTransform& rect = label->rectTransform();
            // On a key 200 by 50 the icon is 30 wide and starts 12.5 in, so room is 42.5. The
            // label moves right by 21.25 and narrows to 157.5, which makes it cover 42.5 to 200.
            // The changes add to what is there, so a second icon would shift the label again.
            const float room = size.y * 0.25f + side;
            rect.anchoredPosition.x += room * 0.5f;
            rect.sizeDelta.x -= room;
        }
    }
    return image;
}

// Replaces whatever sprite the image had, so it suits plain coloured panels and not pictures.
void UiKit::RoundCorners(Image& image) { Slice(image, SpriteKind::RoundedCard, 18); }

Slider& UiKit::MakeSlider(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                          float minValue, float maxValue) {
    Image& track = Panel(scene, parent, name, place, {0.25f, 0.25f, 0.28f, 1});
    // A corner of half the height turns the track's ends into half circles; the fill below uses
    // the same so that the two outlines match.
    Slice(track, SpriteKind::RoundedCard, place.size.y * 0.5f);
    GameObject& object = track.gameObject();
    RectTransform& fill = Stretch(scene, object, "Fill");
    Image& filled = fill.gameObject().AddComponent<Image>();
    filled.color = kButtonColor;
    filled.raycastTarget = false;
    Slice(filled, SpriteKind::RoundedCard, place.size.y * 0.5f);
    // The knob is half as tall again as the track: 30 units on a track of 20. Its corner of half a
    // side, 15, makes it round.
    const float knobSide = place.size.y * 1.5f;
    RectTransform& handle = Place(scene, object, "Handle", {{0, 0.5f}, {0, 0}, {knobSide, knobSide}});
    Image& knob = handle.gameObject().AddComponent<Image>();
    knob.color = {0.95f, 0.92f, 0.85f, 1};
    // Neither the fill nor the knob takes raycasts, so a press lands on the track, whose object
    // carries the Slider.
    knob.raycastTarget = false;
    Slice(knob, SpriteKind::ButtonFace, knobSide * 0.5f);
    knob.shadowColor = kShadow;
    knob.shadowOffset = {0, -3};
    Slider& slider = object.AddComponent<Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    // The tints show on the knob, although the track is what gets pressed.
    slider.targetGraphic = &knob;
    slider.colors = kKeyTints;
    return slider;
}

Toggle& UiKit::MakeToggle(Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                          const UiPlace& place) {
    RectTransform& rect = Place(scene, parent, name, place);
    GameObject& object = rect.gameObject();
    // The box is a square as tall as the place, and its centre lies half a height in, so it sits
    // flush with the left edge.
    Image& box = Panel(scene, object, "Background", {{0, 0.5f}, {place.size.y * 0.5f, 0}, {place.size.y, place.size.y}},
                       {0.95f, 0.92f, 0.85f, 1});
    Slice(box, SpriteKind::ButtonFace, place.size.y * 0.22f);
    Image& check = Panel(scene, box.gameObject(), "Checkmark",
                         {{0.5f, 0.5f}, {0, 0}, {place.size.y * 0.6f, place.size.y * 0.6f}}, kButtonColor);
    Slice(check, SpriteKind::RoundedCard, place.size.y * 0.12f);
    check.raycastTarget = false;
    // The text starts 1.3 heights in, leaving a gap of 0.3 after the box, and is as wide as the
    // whole place. For a place of 300 by 40 it runs from 52 to 352, so callers need to leave room
    // on the right.
    Label(scene, object, "Label", label, {{0, 0.5f}, {place.size.y * 1.3f, 0}, {place.size.x, place.size.y}, {0, 0.5f}},
          {.fontSize = kSmallestFont, .alignment = TextAnchor::MiddleLeft});
    Toggle& toggle = object.AddComponent<Toggle>();
    // The label and the checkmark take no raycasts and the root has no image, which leaves the box
    // as the part to press and to tint.
    toggle.targetGraphic = &box;
    toggle.colors = kKeyTints;
    toggle.graphic = &check;
    return toggle;
}

void UiKit::PlayClick() {
    // Without a SoundController the click is silently skipped, so scenes that have none can still
    // call this.
    if (SoundController* sound = SoundController::data.Get()) sound->PlayUIButton();
}

InputField& UiKit::MakeInputField(Scene& scene, GameObject& parent, const std::string& name,
                                  const std::string& placeholder, const UiPlace& place) {
    Image& box = Panel(scene, parent, name, place, {0.95f, 0.92f, 0.85f, 1});
    Slice(box, SpriteKind::RoundedCard, 10);
    // Shared by the text and the hint, so typing begins exactly where the placeholder stood. A box
    // 300 wide leaves 276, or 12 units free at either side.
    const UiPlace inside{.position = {0, 0}, .size = {place.size.x - 24, place.size.y}};
    Text& text = Label(scene, box.gameObject(), "Text", "", inside,
                       {.fontSize = 26, .alignment = TextAnchor::MiddleLeft, .color = kTextDark});
    text.horizontalOverflow = HorizontalWrapMode::Wrap;  // a long name stays inside the box
    Text& hint = Label(scene, box.gameObject(), "Placeholder", placeholder, inside,
                       {.fontSize = 26, .alignment = TextAnchor::MiddleLeft, .color = {0.45f, 0.42f, 0.38f, 1}});
    InputField& field = box.gameObject().AddComponent<InputField>();
    field.targetGraphic = &box;
    field.colors = kKeyTints;
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

Dropdown& UiKit::MakeDropdown(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place) {
    Image& box = Panel(scene, parent, name, place, {0.95f, 0.92f, 0.85f, 1});
    Slice(box, SpriteKind::RoundedCard, 10);
    Text& caption =
        Label(scene, box.gameObject(), "Label", "", {.position = {0, 0}, .size = {place.size.x - 24, place.size.y}},
              {.fontSize = 24, .alignment = TextAnchor::MiddleLeft, .color = kTextDark});
    Dropdown& dropdown = box.gameObject().AddComponent<Dropdown>();
    dropdown.targetGraphic = &box;
    dropdown.colors = kKeyTints;
    dropdown.listColor = {0.97f, 0.95f, 0.9f, 1};
    dropdown.chosenItemColor = {0.98f, 0.84f, 0.56f, 1};
    dropdown.itemTextColor = kTextDark;
    // The caption starts empty, and no options are added here: filling the list is up to the
    // caller.
    dropdown.captionText = &caption;
    return dropdown;
}

}  // namespace yc
