// Drop-downs open a list on top of everything and take the option picked in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

class DropdownTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // 300 × 40 at (100, 500): options open below, 40 high each.
        BuildUI([&](Scene&, GameObject& canvas) {
            GameObject& go = MakeRect(canvas, "country", 100, 500, 300, 40);
            go.AddComponent<Image>();
            dropdown = &go.AddComponent<Dropdown>();
            dropdown->options = {"Austria", "Belgium", "Chile", "Denmark"};
            caption = &MakeRect(go, "Label", 0, 0, 300, 40).AddComponent<Text>();
            dropdown->captionText = caption;
            dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
            // A button that the open list lies over.
            behind = &MakeRect(canvas, "behind", 100, 380, 300, 40).AddComponent<Button>();
            behind->gameObject().AddComponent<Image>();
            behind->onClick.AddListener([this] { ++behindClicks; });
        });
    }
    // Centre of option i of the open list.
    static Vector2 Option(int i) { return {250, 500 - 40 * i - 20}; }

    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    Button* behind = nullptr;
    std::vector<int> changes;
    int behindClicks = 0;
};

TEST_F(DropdownTest, PickingAnOptionSetsTheValueAndClosesTheList) {
    EXPECT_EQ(caption->text, "Austria");
    Click({250, 520});
    ASSERT_TRUE(dropdown->IsExpanded());
    Click(Option(2));  // over the button behind: the list takes it
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "Chile");
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(events().currentSelectedGameObject(), &dropdown->gameObject());

    Click(Option(2));  // the list is gone: the button is reachable again
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(DropdownTest, TheOpenListMarksTheChosenOption) {
    const auto rowColour = [this](int row, const char* option) {
        Transform* item =
            dropdown->listObject()->transform().Find("Content/Item " + std::to_string(row) + ": " + option);
        return item ? item->gameObject().GetComponent<Image>()->color : Color::Clear();
    };
    for (const int chosen : {2, 0}) {
        SCOPED_TRACE(chosen);
        dropdown->SetValue(chosen);
        Click({250, 520});
        ASSERT_TRUE(dropdown->IsExpanded());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rowColour(i, dropdown->options[i].c_str()),
                      i == chosen ? dropdown->chosenItemColor : dropdown->listColor);
        Click({700, 100});  // away: the list closes
    }
}

TEST_F(DropdownTest, APressOutsideTheListClosesItWithoutAChange) {
    Click({250, 520});
    ASSERT_TRUE(dropdown->IsExpanded());
    Click({1000, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
    StepFrames(1);
    EXPECT_EQ(dropdown->listObject(), nullptr);

    Click({250, 520});
    Click(Option(0));  // picking the option already chosen is no change
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ValuesSetByCodeAreClampedToTheOptions) {
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 3);
    dropdown->SetValueWithoutNotify(-2);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text, "Austria");
    EXPECT_EQ(changes, (std::vector<int>{3}));

    dropdown->options = {"Chile"};  // options replaced by code
    dropdown->RefreshShownValue();
    EXPECT_EQ(caption->text, "Chile");
}

// A long list shows a page at a time: a row above turns back, a row below turns on, and the list
// opens on the page of the chosen option.
TEST_F(DropdownTest, ALongListPagesThroughItsOptions) {
    dropdown->options = {"A", "B", "C", "D", "E", "F", "G"};
    dropdown->maxVisibleItems = 3;
    dropdown->SetValueWithoutNotify(4);
    Click({250, 520});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->page(), 1) << "the page that holds E";
    Click(Option(4));  // the row below the page's three options
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->page(), 2);
    Click(Option(1));  // G, alone on the last page
    EXPECT_EQ(dropdown->value(), 6);
    EXPECT_EQ(caption->text, "G");
    Click({250, 520});
    Click(Option(0));  // back a page
    EXPECT_EQ(dropdown->page(), 1);
    Click(Option(1));
    EXPECT_EQ(caption->text, "D");
}

// The list opens where it fits: below, else above, else on the roomier side with a page of as many
// options as that side holds; it never leaves the screen (1280x720 here, the drop-down 40 high).
TEST_F(DropdownTest, TheListOpensWhereItFitsOnScreen) {
    std::vector<std::string> many(200, "Country");
    dropdown->options = many;
    dropdown->maxVisibleItems = 9;  // eleven rows with the two that turn the page: 440 pixels
    const struct {
        float y;  // bottom of the drop-down
        bool below;
        std::size_t optionsShown;
    } cases[] = {
        {500, true, 9},   // 500 below
        {100, false, 9},  // 100 below, 580 above
        {300, false, 7},  // 300 below, 380 above: nine rows there, two of them turn the page
        {430, true, 8},   // 430 below, 250 above
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        dropdown->GetComponent<RectTransform>()->anchoredPosition = {100, c.y};
        Click({250, c.y + 20});
        ASSERT_TRUE(dropdown->IsExpanded());
        const Transform* content = dropdown->listObject()->transform().Find("Content");
        ASSERT_NE(content, nullptr);
        const Rect list = content->gameObject().GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_EQ(content->childCount(), c.optionsShown + 2);
        EXPECT_GE(list.y, -0.5f);
        EXPECT_LE(list.yMax(), 720.5f);
        if (c.below)
            EXPECT_NEAR(list.yMax(), c.y, 0.5f) << "hangs under the drop-down";
        else
            EXPECT_NEAR(list.y, c.y + 40, 0.5f) << "stands on it";
        Click({1000, 700});  // closes it
        StepFrames(1);
    }
}

TEST_F(DropdownTest, TheKeysOpenTheListWalkItPickAndEscapeClosesIt) {
    const auto focused = [this] {
        GameObject* go = events().currentSelectedGameObject();
        return go ? go->name() : std::string();
    };
    Key("tab");
    ASSERT_EQ(focused(), "country");
    Key("return");
    ASSERT_TRUE(dropdown->IsExpanded());
    StepFrames(1);
    EXPECT_EQ(focused(), "Item 0: Austria") << "the list took the focus; the cover behind it is not a stop";
    Key("down");
    Key("down");
    EXPECT_EQ(focused(), "Item 2: Chile");
    Key("space");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(focused(), "country");
    EXPECT_EQ(behindClicks, 0);

    Key("return");
    StepFrames(1);
    Key("down");
    Key("escape");
    EXPECT_FALSE(dropdown->IsExpanded()) << "Escape closes the list";
    EXPECT_EQ(changes, (std::vector<int>{2})) << "without a pick";
    EXPECT_EQ(focused(), "country");
    EXPECT_FALSE(Input::GetKeyDown("escape"));
}

}  // namespace
}  // namespace yc
