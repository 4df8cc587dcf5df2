// Input fields take typed text while focused and report the end of an edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

// Drives one text field with the pointer and the keys, and watches both its own state and the two
// events it raises. SetUp records each onEndEdit and onValueChanged in ended and values, so tests
// can check how often an edit ended as well as with what text. The field covers 100 to 400 by 100
// to 140, which is why clicks at (200, 120) focus it.
class InputFieldTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        BuildUI([&](Scene&, GameObject& canvas) {
            GameObject& go = MakeRect(canvas, "name", 100, 100, 300, 40);
            go.AddComponent<Image>();
            field = &go.AddComponent<InputField>();
            label = &MakeRect(go, "Text", 0, 0, 300, 40).AddComponent<Text>();
            label->raycastTarget = false;
            hint = &MakeRect(go, "Placeholder", 0, 0, 300, 40).AddComponent<Text>();
            hint->raycastTarget = false;
            field->textComponent = label;
            field->placeholder = hint;
            field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
            field->onValueChanged.AddListener([this](const std::string& t) { values.push_back(t); });
        });
    }
    InputField* field = nullptr;
    Text *label = nullptr, *hint = nullptr;
    std::vector<std::string> ended, values;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "no focus, no typing";
    EXPECT_TRUE(hint->enabled());

    Click({200, 120});
    ASSERT_TRUE(field->isFocused());
    Type("Rob");
    Type("in");
    EXPECT_EQ(field->text(), "Robin");
    EXPECT_EQ(label->text, "Robin");
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(values.back(), "Robin");

    Key("return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Robin"}));
    Type("x");
    EXPECT_EQ(field->text(), "Robin") << "an ended edit takes no more text";
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndBackspaceRemovesOne) {
    field->characterLimit = 4;
    Click({200, 120});
    // Six characters meet a limit of four: Z, o, ë and < fit, though they take five bytes in
    // UTF-8, and the last two are dropped.
    Type("Zoë<b>");  // markup is text like any other
    EXPECT_EQ(field->text(), "Zoë<");
    Key("backspace");
    Key("backspace");
    EXPECT_EQ(field->text(), "Zo") << "the two bytes of ë go as one character";
    Type("\b\b\b");  // backspaces arriving as typed text, one more than there is
    EXPECT_EQ(field->text(), "");
    Type("<b>x");
    EXPECT_EQ(field->text(), "<b>x");

    // The limit holds for text set by code too, not only for typing.
    field->SetText("Guinevere");
    EXPECT_EQ(field->text(), "Guin");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    Click({200, 120});
    Type("Marian");
    Click({900, 600});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    // Exactly one entry: the edit must not be reported as ended a second time when the selection
    // is cleared.
    EXPECT_EQ(ended, (std::vector<std::string>{"Marian"}));
}

TEST_F(InputFieldTest, TheKeysFocusTypeEndAndStartAnEditAgain) {
    Key("tab");
    ASSERT_TRUE(field->isFocused()) << "focused, it takes typing at once";
    Type("Al");
    Key("return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Al"}));
    // The first Return ended the edit but left the field selected, which is what lets this one
    // start it again.
    Key("return");
    EXPECT_TRUE(field->isFocused()) << "Return on the focused field edits again, and is not also its end";
    // The space bar arrives both as typed text and as a key. Only the text may count, so one space
    // is added and the edit goes on.
    Type(" ");
    StepFrame([] { Input::FeedKey("space", true); });
    StepFrame([] { Input::FeedKey("space", false); });
    EXPECT_EQ(field->text(), "Al ") << "a space while typing is text, not a press";
    EXPECT_TRUE(field->isFocused());
}

}  // namespace
}  // namespace yc
