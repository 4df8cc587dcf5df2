#pragma once
// A choice of one option from a list. A click opens the list on a canvas of its own
// above everything else: one button per option under the drop-down (above it when
// there is no room below; where neither side has room, on the roomier side with as many
// options as fit there, so the list never leaves the screen), and behind them a transparent
// blocker over the whole screen, so a press anywhere else closes the list without reaching the game.
// Picking an option sets value, shows it in captionText and closes the list. A list longer than
// maxVisibleItems shows one page at a time, with rows above and below that turn the page.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace yc {

class GameObject;
class Text;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;  // shows the chosen option
    // Height of one option in the list, in canvas units; 0 takes the drop-down's own height.
    float itemHeight = 0.0f;
    // Most options shown at once; 0 shows them all.
    int maxVisibleItems = 0;
    Color listColor = Color::White();
    Color itemTextColor{0.196f, 0.196f, 0.196f, 1.0f};
    // The row of the option chosen now, so the open list shows where the choice stands.
    Color chosenItemColor{0.85f, 0.85f, 0.85f, 1.0f};
    // Canvas units between a row's edges and its label.
    float itemTextInset = 12.0f;
    // Called with the new index when the player (or SetValue) changes it.
    UIEvent<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; calls onValueChanged when the index changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Shows the chosen option's text in captionText.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list's root object (its canvas), or null.
    GameObject* listObject() const;

    // Sorting order of the list's canvas: above the game's canvases.
    static constexpr int kListSortingOrder = 30000;
    // The labels of the page-turning rows.
    static constexpr const char* kPreviousPage = "\u25B2";
    static constexpr const char* kNextPage = "\u25BC";
    // The page the open list shows (0 first).
    int page() const { return page_; }
    void TurnPage(int step);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    struct Placement {
        bool below = true;         // the list hangs under the drop-down, else stands on top of it
        std::size_t pageSize = 1;  // options on one page
        float itemPixels = 0;      // height of one row, in screen pixels
    };
    Placement Place() const;
    void Pick(int index);
    int ClampIndex(int index) const;

    int value_ = 0;
    int page_ = 0;
    Ref<GameObject> list_;
};

}  // namespace yc
