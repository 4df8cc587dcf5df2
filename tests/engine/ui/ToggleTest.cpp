// Toggles flip on a click and show their state through their check mark.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

// Clicks a toggle through the event system and checks three things together: its state, whether
// its check mark image is enabled, and which changes its listener was told of.
class ToggleTest : public test::UIFixture {};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckMarkFollows) {
    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> changes;
    BuildUI([&](Scene&, GameObject& canvas) {
        GameObject& go = MakeRect(canvas, "noShowAgain", 100, 100, 40, 40);
        go.AddComponent<Image>();
        toggle = &go.AddComponent<Toggle>();
        check = &MakeImage(go, "check", 5, 5, 30, 30);
        toggle->graphic = check;
        toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    });
    EXPECT_FALSE(check->enabled()) << "off at the start, so no check mark";
    Click({120, 120});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    // The check mark spans 105 to 135, so this click lands where the now visible mark covers the
    // toggle.
    Click({120, 120});
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    // Two entries for two clicks; the silent set in between turned the mark on without a third.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace yc
