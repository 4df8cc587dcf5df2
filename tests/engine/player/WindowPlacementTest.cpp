// The window opens as the player left it: the stored size and fullscreen choice, unless a size is
// asked for; --fullscreen wins; what the store holds is used only when it is a window size.
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/player/WindowPlacement.h"

namespace yc {
namespace {

// PlayerPrefs is reached through static calls and shared by the tests, so it is emptied on both
// sides of each one and no stored key carries over.
class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::DeleteAll(); }
    void TearDown() override { PlayerPrefs::DeleteAll(); }
};

TEST_F(WindowPlacementTest, TheStartUsesTheStoreUnlessASizeIsGiven) {
    const WindowPlacement asked{.width = 1280, .height = 720};
    // Size and fullscreen flag are judged separately: a stored 7 counts as windowed, yet 900x600
    // beside it is still used. A bad size is dropped whole, so "20000x600" gives 1280x720 and does
    // not keep the 600. With a size given, the stored flag is ignored as well.
    const struct {
        const char* name;
        const char* storedSize;  // null: no key
        int storedFullscreen;    // -1: no key
        bool sizeGiven, fullscreenAsked;
        WindowPlacement want;
    } cases[] = {
        {"a first start", nullptr, -1, false, false, {1280, 720, false}},
        {"as left", "900x600", 1, false, false, {900, 600, true}},
        {"--size wins over both", "900x600", 1, true, false, {1280, 720, false}},
        {"--fullscreen with --size", "900x600", 0, true, true, {1280, 720, true}},
        {"--fullscreen over a stored window", "900x600", 0, false, true, {900, 600, true}},
        {"a size too small", "10x10", 0, false, false, {1280, 720, false}},
        {"a size too large", "20000x600", 0, false, false, {1280, 720, false}},
        {"not a size", "big", 0, false, false, {1280, 720, false}},
        {"trailing text", "900x600x2", 0, false, false, {1280, 720, false}},
        {"a fullscreen flag that is no 0 or 1", "900x600", 7, false, false, {900, 600, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each row clears the store itself; otherwise a
        // row without a key would see the previous row's value.
        PlayerPrefs::DeleteAll();
        if (c.storedSize) PlayerPrefs::SetString(WindowPlacement::kSizeKey, c.storedSize);
        if (c.storedFullscreen >= 0) PlayerPrefs::SetInt(WindowPlacement::kFullscreenKey, c.storedFullscreen);
        // The asked size doubles as the fallback when the store has no usable one.
        const WindowPlacement got = WindowPlacement::AtStart(asked, c.sizeGiven, c.fullscreenAsked);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_EQ(got.fullscreen, c.want.fullscreen);
    }
}

TEST_F(WindowPlacementTest, WhatIsRememberedIsWhatTheNextStartUses) {
    WindowPlacement{.width = 1000, .height = 640, .fullscreen = true}.Remember();
    // Pins the stored text to the WIDTHxHEIGHT form that AtStart reads in the table above.
    EXPECT_EQ(PlayerPrefs::GetString(WindowPlacement::kSizeKey), "1000x640");
    // No size is given and fullscreen is not asked for, so the values expected below have to come
    // from what Remember stored.
    const WindowPlacement next = WindowPlacement::AtStart({}, false, false);
    EXPECT_EQ(next.width, 1000);
    EXPECT_EQ(next.height, 640);
    EXPECT_TRUE(next.fullscreen);
}

}  // namespace
}  // namespace yc
