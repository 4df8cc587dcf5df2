#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace yc {
namespace {

GameObject& CreateChild(Scene& scene, std::string name, GameObject& parent) {
    GameObject& go = scene.CreateGameObject(std::move(name));
    go.transform().SetParent(&parent.transform(), false);
    return go;
}

}  // namespace

void Dropdown::SetValue(int index) {
    const int before = value_;
    SetValueWithoutNotify(index);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = ClampIndex(index);
    RefreshShownValue();
}

int Dropdown::ClampIndex(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    const int index = ClampIndex(value_);
    if (options.empty())
        caption->text.clear();
    else
        caption->text = options[static_cast<std::size_t>(index)];
}

GameObject* Dropdown::listObject() const { return list_.Get(); }

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || options.empty()) return;
    const RectTransform* own = GetComponent<RectTransform>();
    Canvas* ownCanvas = own ? own->canvas() : nullptr;
    if (!own || !ownCanvas) {
        Debug::LogWarning("Dropdown '" + name() + "' is not on a canvas; its list cannot open");
        return;
    }

    World& world = World::Get();
    Scene& scene = gameObject().scene();
    world.BeginBuild();  // fill every field before the list wakes

    GameObject& root = scene.CreateGameObject("Dropdown List");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = ownCanvas->referenceResolution;
    canvas.matchWidthOrHeight = ownCanvas->matchWidthOrHeight;
    canvas.sortingOrder = kListSortingOrder;
    canvas.rectTransform();

    GameObject& blocker = CreateChild(scene, "Blocker", root);
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>().color = Color::Clear();
    const Ref<Dropdown> self(this);
    blocker.AddComponent<Button>().onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    // Laid out in screen pixels over the canvas's scale, so it lines up with the drop-down
    // whatever canvas that sits on.
    const float scale = canvas.scaleFactor();
    const Rect below = own->GetScreenRect();
    const float itemPixels = itemHeight > 0.0f ? itemHeight * ownCanvas->scaleFactor() : below.height;
    const float listPixels = itemPixels * static_cast<float>(options.size());
    const bool roomBelow = below.y - listPixels >= 0.0f;

    GameObject& content = CreateChild(scene, "Content", root);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0, 0}, {0, 0});
    contentRect.pivot = roomBelow ? Vector2{0, 1} : Vector2{0, 0};
    contentRect.anchoredPosition = Vector2{below.x, roomBelow ? below.y : below.yMax()} / scale;
    contentRect.sizeDelta = Vector2{below.width, listPixels} / scale;
    content.AddComponent<Image>().color = listColor;

    const Text* caption = captionText.Get();
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& item = CreateChild(scene, "Item " + std::to_string(i) + ": " + options[i], content);
        auto& itemRect = item.AddComponent<RectTransform>();
        itemRect.SetAnchors({0, 1}, {1, 1});
        itemRect.pivot = {0.5f, 1.0f};
        itemRect.anchoredPosition = {0, -static_cast<float>(i) * itemPixels / scale};
        itemRect.sizeDelta = {0, itemPixels / scale};
        auto& background = item.AddComponent<Image>();
        background.color = listColor;
        auto& button = item.AddComponent<Button>();
        button.targetGraphic = &background;
        const int index = static_cast<int>(i);
        button.onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) d->Pick(index);
        });

        GameObject& label = CreateChild(scene, "Item Label", item);
        label.AddComponent<RectTransform>().Stretch();
        auto& text = label.AddComponent<Text>();
        text.text = options[i];
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        text.raycastTarget = false;
        if (caption) {
            text.fontSize = caption->fontSize;
            text.fontStyle = caption->fontStyle;
        }
    }

    list_ = &root;
    world.EndBuild();
}

void Dropdown::Hide() {
    GameObject* list = list_.Get();
    list_.Reset();
    if (!list) return;
    list->SetActive(false);  // gone from drawing and hit tests now, destroyed at the end of the frame
    Destroy(*list);
}

void Dropdown::Pick(int index) {
    Hide();
    SetValue(index);
    Select();
}

void Dropdown::OnEnable() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

}  // namespace yc
