#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <functional>
#include <string>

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
    Button& away = blocker.AddComponent<Button>();
    away.navigable = false;  // the pad and keys close the list with B or Escape
    away.onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    // Laid out in screen pixels over the canvas's scale, so it lines up with the drop-down
    // whatever canvas that sits on.
    const float scale = canvas.scaleFactor();
    const Rect below = own->GetScreenRect();
    const float itemPixels = itemHeight > 0.0f ? itemHeight * ownCanvas->scaleFactor() : below.height;
    // A long list shows one page of options at a time, with a row to turn the page above and below.
    const std::size_t pageSize = maxVisibleItems > 0 ? static_cast<std::size_t>(maxVisibleItems) : options.size();
    const bool paged = options.size() > pageSize;
    const std::size_t pages = (options.size() + pageSize - 1) / pageSize;
    page_ = std::clamp(page_, 0, static_cast<int>(pages) - 1);
    const std::size_t first = static_cast<std::size_t>(page_) * pageSize;
    const std::size_t shown = std::min(pageSize, options.size() - first);
    const float listPixels = itemPixels * static_cast<float>(shown + (paged ? 2 : 0));
    const bool roomBelow = below.y - listPixels >= 0.0f;

    GameObject& content = CreateChild(scene, "Content", root);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0, 0}, {0, 0});
    contentRect.pivot = roomBelow ? Vector2{0, 1} : Vector2{0, 0};
    contentRect.anchoredPosition = Vector2{below.x, roomBelow ? below.y : below.yMax()} / scale;
    contentRect.sizeDelta = Vector2{below.width, listPixels} / scale;
    content.AddComponent<Image>().color = listColor;

    const Text* caption = captionText.Get();
    const auto addRow = [&](std::size_t row, const std::string& label, std::function<void()> onClick) {
        GameObject& item = CreateChild(scene, "Item " + std::to_string(row) + ": " + label, content);
        auto& itemRect = item.AddComponent<RectTransform>();
        itemRect.SetAnchors({0, 1}, {1, 1});
        itemRect.pivot = {0.5f, 1.0f};
        itemRect.anchoredPosition = {0, -static_cast<float>(row) * itemPixels / scale};
        itemRect.sizeDelta = {0, itemPixels / scale};
        auto& background = item.AddComponent<Image>();
        background.color = listColor;
        auto& button = item.AddComponent<Button>();
        button.targetGraphic = &background;
        button.onClick.AddListener(std::move(onClick));

        GameObject& labelObject = CreateChild(scene, "Item Label", item);
        labelObject.AddComponent<RectTransform>().Stretch();
        auto& text = labelObject.AddComponent<Text>();
        text.text = label;
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        text.raycastTarget = false;
        if (caption) {
            text.fontSize = caption->fontSize;
            text.fontStyle = caption->fontStyle;
        }
    };
    std::size_t row = 0;
    if (paged)
        addRow(row++, kPreviousPage, [self] {
            if (Dropdown* d = self.Get()) d->TurnPage(-1);
        });
    for (std::size_t i = first; i < first + shown; ++i) {
        const int index = static_cast<int>(i);
        addRow(row++, options[i], [self, index] {
            if (Dropdown* d = self.Get()) d->Pick(index);
        });
    }
    if (paged)
        addRow(row++, kNextPage, [self] {
            if (Dropdown* d = self.Get()) d->TurnPage(1);
        });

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
    if (IsExpanded()) {
        Hide();
        return;
    }
    // Opens on the page that holds the chosen option.
    page_ = maxVisibleItems > 0 ? value_ / maxVisibleItems : 0;
    Show();
}

void Dropdown::TurnPage(int step) {
    Hide();
    page_ += step;
    Show();
}

}  // namespace yc
