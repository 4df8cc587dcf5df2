/*
 * Shows the chosen option in a caption and builds a pop-up list from scratch each time it opens. A
 * click leads to Show, which asks Place for side, page size and row height and then creates a
 * separate root object with a blocker and one button per row. Those buttons call back into Hide,
 * Pick or TurnPage. list_ is the sole record of the open list, and turning a page closes it and
 * builds another.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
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
    // Compared after clamping: with three options and value 2, SetValue(9) ends at 2 again and no
    // event is sent.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = ClampIndex(index);
    RefreshShownValue();
}

int Dropdown::ClampIndex(int index) const {
    // Without options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    // Clamped again because options is public and may have shrunk since value_ was set.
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
    canvas.sortingOrder = kListSortingOrder;
    // Adds the rectangle now if it is missing, so the children created next have one to be laid
    // out in.
    canvas.rectTransform();

    // Created before the content, so it lies beneath the rows and receives just the presses that
    // miss them.
    GameObject& blocker = CreateChild(scene, "Blocker", root);
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>().color = Color::Clear();
    // The list is not a child of the drop-down and might outlive it, so the listeners hold a Ref
    // and check it rather than capture this.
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
    const Placement place = Place();
    const float itemPixels = place.itemPixels;
    // A long list shows one page of options at a time, with a row to turn the page above and below.
    const std::size_t pageSize = place.pageSize;
    const bool paged = options.size() > pageSize;
    // Rounds up: 10 options at 4 a page give 13 / 4 = 3 pages. The last starts at option 8 and
    // shows 2 options, which with the two page rows makes 4 rows.
    const std::size_t pages = (options.size() + pageSize - 1) / pageSize;
    // TurnPage leans on this clamp: stepping past either end shows the same page again.
    page_ = std::clamp(page_, 0, static_cast<int>(pages) - 1);
    const std::size_t first = static_cast<std::size_t>(page_) * pageSize;
    const std::size_t shown = std::min(pageSize, options.size() - first);
    const float listPixels = itemPixels * static_cast<float>(shown + (paged ? 2 : 0));
    const bool roomBelow = place.below;

    GameObject& content = CreateChild(scene, "Content", root);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0, 0}, {0, 0});
    // The pivot is the corner that touches the drop-down: the list's top left when it hangs below,
    // its bottom left when it stands above. Anchored to the canvas's bottom left corner, it can
    // use screen positions divided by the scale.
    contentRect.pivot = roomBelow ? Vector2{0, 1} : Vector2{0, 0};
    contentRect.anchoredPosition = Vector2{below.x, roomBelow ? below.y : below.yMax()} / scale;
    contentRect.sizeDelta = Vector2{below.width, listPixels} / scale;
    content.AddComponent<Image>().color = listColor;

    const Text* caption = captionText.Get();
    const auto addRow = [&](std::size_t row, const std::string& label, std::function<void()> onClick,
                            bool chosen = false) {
        GameObject& item = CreateChild(scene, "Item " + std::to_string(row) + ": " + label, content);
        auto& itemRect = item.AddComponent<RectTransform>();
        // Anchored along the content's top edge and stretched to its width, with rows counted
        // downwards. At 60 pixels a row and scale 1.5, row 2 sits at -80 and is 40 units high.
        itemRect.SetAnchors({0, 1}, {1, 1});
        itemRect.pivot = {0.5f, 1.0f};
        itemRect.anchoredPosition = {0, -static_cast<float>(row) * itemPixels / scale};
        itemRect.sizeDelta = {0, itemPixels / scale};
        auto& background = item.AddComponent<Image>();
        background.color = chosen ? chosenItemColor : listColor;
        auto& button = item.AddComponent<Button>();
        button.targetGraphic = &background;
        button.onClick.AddListener(std::move(onClick));

        GameObject& labelObject = CreateChild(scene, "Item Label", item);
        auto& labelRect = labelObject.AddComponent<RectTransform>();
        labelRect.Stretch();
        // On a stretched rectangle this is the difference from the parent's width: an inset of 12
        // makes the label 24 units narrower than its row.
        labelRect.sizeDelta = {-2 * itemTextInset, 0};
        auto& text = labelObject.AddComponent<Text>();
        text.text = label;
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        // The label covers most of the row, so it must let presses through to the row's button.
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
        addRow(
            row++, options[i],
            [self, index] {
                if (Dropdown* d = self.Get()) d->Pick(index);
            },
            index == value_);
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
    // Forgotten before the object is touched, so IsExpanded is false at once and a repeated Hide
    // does nothing. TurnPage needs this, as Show refuses to run while a list is open.
    list_.Reset();
    if (!list) return;
    list->SetActive(false);  // gone from drawing and hit tests now, destroyed at the end of the frame
    Destroy(*list);
}

void Dropdown::Pick(int index) {
    // Closed before the value changes, so onValueChanged listeners find the list gone and may open
    // it again.
    Hide();
    SetValue(index);
    Select();
}

void Dropdown::OnEnable() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is a root object of its own, so disabling the drop-down would not take it off the
    // screen.
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    // A click toggles the list. When opening, the page comes from whole division: option 7 at 4 a
    // page is on page 1, counted from 0.
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
        return;
    }
    // Opens on the page that holds the chosen option.
    page_ = value_ / static_cast<int>(Place().pageSize);
    Show();
}

// Below the drop-down when the list fits there, else above it when it fits there; when it fits on
// neither side, on the side with more room, a page of as many options as that room holds, so the list
// never leaves the screen.
Dropdown::Placement Dropdown::Place() const {
    Placement place;
    const RectTransform* own = GetComponent<RectTransform>();
    const Canvas* ownCanvas = own ? own->canvas() : nullptr;
    // Counts at least one, which keeps pageSize at 1 or more even without options, as
    // OnPointerClick divides by it.
    const std::size_t count = std::max<std::size_t>(options.size(), 1);
    const std::size_t wanted = maxVisibleItems > 0 ? std::min(static_cast<std::size_t>(maxVisibleItems), count) : count;
    place.pageSize = wanted;
    if (!own || !ownCanvas) return place;
    const Rect rect = own->GetScreenRect();
    place.itemPixels = itemHeight > 0.0f ? itemHeight * ownCanvas->scaleFactor() : rect.height;
    // A row without height would make the division further down meaningless, so the wanted size is
    // returned as it is.
    if (place.itemPixels <= 0.0f) return place;
    // Adds the two page rows when fewer than all options are shown: 5 of 20 options need 7 rows,
    // all 20 need 20.
    const auto rows = [&](std::size_t items) { return static_cast<float>(items + (items < count ? 2 : 0)); };
    // Screen y grows upwards, so the room below is the rectangle's own y and the room above is
    // what remains over its top edge.
    const float under = rect.y, over = static_cast<float>(Screen::height()) - rect.yMax();
    if (rows(wanted) * place.itemPixels <= under) return place;
    if (rows(wanted) * place.itemPixels <= over) {
        place.below = false;
        return place;
    }
    place.below = under >= over;
    // Whole rows that fit on the chosen side. With 20 options, 300 pixels of room and 40-pixel
    // rows, 7 fit; two turn the page, leaving 5 options a page.
    const auto fit = static_cast<std::size_t>(std::max(0.0f, (place.below ? under : over) / place.itemPixels));
    // Two of the rows turn the page; at least one option is always shown.
    place.pageSize = fit >= count ? count : std::max<std::size_t>(1, fit >= 3 ? fit - 2 : 1);
    return place;
}

void Dropdown::TurnPage(int step) {
    Hide();
    page_ += step;
    Show();
}

}  // namespace yc
