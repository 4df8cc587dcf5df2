/*
 * Turns a share request into a dialog built from ordinary scene objects. createChooser only pairs
 * an intent with a title; startActivity checks the intent, closes an open dialog and builds a
 * canvas holding a veil and a card. No pointer to the dialog is kept: Close finds it by its root's
 * name. The two buttons finish the flow, their handlers running after startActivity has returned.
 */
#include "engine/platform/ShareChooser.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace yc {

namespace {

constexpr Color kCard{0.96f, 0.95f, 0.92f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.14f, 1};
constexpr Color kChoice{0.86f, 0.62f, 0.22f, 1};

struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 40};
};

// Both anchors are the same point, so sizeDelta is the full size and anchoredPosition the offset
// from that point: anchor {0.5, 1} with position {0, -40} lies 40 below the middle of the parent's
// top edge.
GameObject& Child(Scene& scene, GameObject& parent, std::string name, const Place& place) {
    GameObject& object = scene.CreateGameObject(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(place.anchor, place.anchor);
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return object;
}

Text& Label(Scene& scene, GameObject& parent, std::string name, std::string_view text, const Place& place, int fontSize,
            bool bold = false) {
    Text& label = Child(scene, parent, std::move(name), place).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = kInk;
    label.alignment = TextAnchor::MiddleCenter;
    label.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    // A press on a button's caption must reach the button, not stop at the text.
    label.raycastTarget = false;
    return label;
}

// The name serves as both object name and visible caption, so changing one changes the other.
Button& Choice(Scene& scene, GameObject& parent, const char* name, const Place& place) {
    GameObject& object = Child(scene, parent, name, place);
    Image& background = object.AddComponent<Image>();
    background.color = kChoice;
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &background;
    Label(scene, object, "Text", name, {.size = place.size}, 24, true);
    return button;
}

// Does nothing when no dialog is open, so callers need not check first.
void Close() {
    if (GameObject* open = GameObject::Find(ShareChooser::kObjectName)) {
        open->SetActive(false);  // gone from drawing and hit tests now, destroyed at the end of the frame
        Destroy(*open);
    }
}

}  // namespace

ShareChooser::Chooser ShareChooser::createChooser(const ShareIntent& intent, std::string_view title) {
    return {intent, std::string(title)};
}

void ShareChooser::startActivity(const Chooser& chooser) {
    const ShareIntent& intent = chooser.intent;
    // Runs before Close, so a refused request leaves an open dialog alone. The type must match
    // exactly: "text/plain; charset=utf-8" is refused.
    if (intent.action() != ShareIntent::ACTION_SEND || intent.type() != "text/plain") {
        Debug::LogWarning("share: only plain text can be shared; '" + intent.type() + "' was asked for");
        return;
    }
    // The old dialog goes first because the new root takes the same name, by which Close looks it
    // up.
    Close();
    const std::string subject = intent.extra(ShareIntent::EXTRA_SUBJECT);
    const std::string text = intent.extra(ShareIntent::EXTRA_TEXT);
    Debug::Log("share: " + chooser.title + " \"" + subject + "\"");

    World& world = World::Get();
    Scene& scene = world.activeScene();
    world.BeginBuild();  // fill every field before the dialog wakes
    GameObject& root = scene.CreateGameObject(kObjectName);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // A dim veil over the whole screen takes every press, so nothing behind the dialog reacts.
    GameObject& veil = Child(scene, root, "Veil", {});
    // Without this the veil would keep Place's default size of 100 by 40.
    veil.GetComponent<RectTransform>()->Stretch();
    veil.AddComponent<Image>().color = {0, 0, 0, 0.55f};
    GameObject& card = Child(scene, root, "Card", {.size = {640, 360}});
    card.AddComponent<Image>().color = kCard;
    Label(scene, card, "Title", chooser.title, {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {600, 50}}, 34,
          true);
    Label(scene, card, "Subject", subject, {.anchor = {0.5f, 1}, .position = {0, -100}, .size = {600, 40}}, 24, true);
    Text& body = Label(scene, card, "Body", text, {.position = {0, 0}, .size = {600, 110}}, 20);
    body.bestFit = true;
    // The text is captured by value because the handler outlives this call and its locals. The
    // dialog closes even when the copy fails.
    Choice(scene, card, "Copy", {.anchor = {0.5f, 0}, .position = {-120, 60}, .size = {200, 64}})
        .onClick.AddListener([text] {
            if (Clipboard::SetText(text)) Debug::Log("share: the text is on the clipboard");
            Close();
        });
    Choice(scene, card, "Cancel", {.anchor = {0.5f, 0}, .position = {120, 60}, .size = {200, 64}})
        .onClick.AddListener([] { Close(); });
    // Pairs with BeginBuild; an early return added between them would leave the build open.
    world.EndBuild();
}

}  // namespace yc
