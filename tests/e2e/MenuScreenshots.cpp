// The menu, its panels and the eight places in a real window under Xvfb, checked by their pixels. The
// way to each screen is taken headless on the real buttons; then the window player draws the scene as
// the game does and writes the screenshot. No golden images: colours in regions, and pictures compared
// with one another.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/player/WindowPlayer.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Dropdown.h"
#include "game/assets/environments/Places.h"
#include "game/data/GameManager.h"
#include "game/scenes/PlayScene.h"
#include "tests/e2e/Pixels.h"
#include "tests/e2e/WindowShot.h"
#include "tests/support/MenuFixture.h"

namespace yc::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The mean difference of two pictures' colours over a region, 0 (the same) to 3.
float Difference(const Bitmap& a, const Bitmap& b, Box box) {
    double sum = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Color p = a.Pixel(x, y).ToColor(), q = b.Pixel(x, y).ToColor();
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return static_cast<float>(sum / ((box.x1 - box.x0) * (box.y1 - box.y0)));
}

bool ButtonGold(Color c) { return c.r > 0.75f && c.g > 0.5f && c.g < 0.72f && c.b < 0.35f; }
bool DimGold(Color c) { return c.r > 0.35f && c.r < 0.7f && c.g > 0.25f && c.b < 0.3f && c.r > c.b + 0.2f; }
bool SkyBlue(Color c) { return c.b > 0.7f && c.b > c.r + 0.1f; }
bool Grass(Color c) { return c.g > c.r && c.g > c.b + 0.1f; }
bool Cream(Color c) { return c.r > 0.85f && c.g > 0.82f && c.b > 0.7f; }

class MenuScreenshots : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        const char* out = std::getenv("YEWCREST_E2E_OUT");
        folder = out ? out : data->path().string();
    }

    // Draws the current scene in the window for a few frames and loads the last one's picture.
    std::optional<Bitmap> Shoot(const std::string& name, int frames = 3) {
        return e2e::WindowShot(folder + "/" + name + ".png", kWidth, kHeight, frames);
    }

    std::string folder;
};

TEST_F(MenuScreenshots, TheMenuStandsInTheMeadowWithItsButtons) {
    Open(1);
    const auto menu = Shoot("menu");
    ASSERT_TRUE(menu);
    EXPECT_GT(Count(*menu, {500, 10, 800, 120}, SkyBlue), 20000) << "the sky over the meadow";
    EXPECT_GT(Count(*menu, {420, 450, 900, 620}, Grass), 50000) << "the meadow";
    EXPECT_GT(Count(*menu, {40, 234, 360, 570}, ButtonGold), 40000) << "the four match types";
    EXPECT_GT(Count(*menu, {980, 209, 1240, 567}, ButtonGold), 40000) << "shop, profile, settings and the rest";
}

TEST_F(MenuScreenshots, TheLevelPanelShowsOpenAndClosedLevels) {
    PlayerPrefs::SetInt("unlocklevel", 2);
    Open(1);
    Click("Canvas/MainMenu/Story_Mode_Btn");
    const auto levels = Shoot("levels");
    ASSERT_TRUE(levels);
    // Row one of the 5 x 5 grid: levels 1 to 3 open (bright), 4 and 5 closed (dimmed).
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        const int x = 640 + (column - 2) * 150;
        const Box button{x - 50, 190 - 25, x + 50, 190 + 25};
        if (column < 3)
            EXPECT_GT(Count(*levels, button, ButtonGold), 3000);
        else
            EXPECT_GT(Count(*levels, button, DimGold), 3000);
    }
}

TEST_F(MenuScreenshots, TheProfileAndTheSettingsOpenOverTheMenu) {
    Open(1);
    Click("Canvas/MainMenu/Profile_Btn");
    const auto profile = Shoot("profile");
    Click("Canvas/ProfileScreen/Card/Save_Profile_Btn");
    Click("Canvas/MainMenu/Settings_Btn");
    const auto settings = Shoot("settings");
    ASSERT_TRUE(profile && settings);
    EXPECT_GT(Count(*profile, {480, 240, 920, 300}, Cream), 15000) << "the name field";
    EXPECT_GT(Count(*profile, {480, 332, 920, 388}, Cream), 15000) << "the country drop-down";
    EXPECT_GT(Count(*settings, {540, 220, 920, 250}, [](Color c) { return c.r < 0.35f || ButtonGold(c); }), 8000)
        << "the sensitivity slider";
    EXPECT_GT(Count(*settings, {370, 428, 414, 532}, Cream), 1500) << "the two switches";
}

TEST_F(MenuScreenshots, TheKeysFocusIsDrawnAsARimThatTheMouseHides) {
    Open(1);
    for (const char* key : {"tab", "down"}) {  // Levels, then Time Attack under it
        StepFrame([key] { Input::FeedKey(key, true); });
        StepFrame([key] { Input::FeedKey(key, false); });
    }
    const auto focused = Shoot("menu_focus");
    StepFrame([] { Input::FeedPointer(PointerEvent::Move, {700, 700}); });
    const auto pointed = Shoot("menu_focus_mouse");
    ASSERT_TRUE(focused && pointed);
    // Time Attack spans x 40..360, y 322..394 (from the top); the rim lies just outside it.
    const auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    const Box above{40, 313, 360, 319}, left{31, 322, 37, 394};
    EXPECT_GT(Count(*focused, above, white), 600) << "the rim's top edge";
    EXPECT_GT(Count(*focused, left, white), 150) << "the rim's left edge";
    EXPECT_EQ(Count(*pointed, above, white), 0) << "the mouse moved: no rim";
    const Box otherButton{40, 410, 360, 482};
    EXPECT_LT(Difference(*focused, *pointed, otherButton), 0.01f) << "the rest of the menu is as it was";
}

TEST_F(MenuScreenshots, EveryPlaceLooksItsOwn) {
    std::vector<Bitmap> places;
    for (int place = 0; place < Places::kCount; ++place) {
        SCOPED_TRACE(place);
        GameManager::Instance().Selected_Environment = place;
        LoadPlayScene();
        auto shot = Shoot("place" + std::to_string(place), 30);
        ASSERT_TRUE(shot);
        places.push_back(std::move(*shot));
    }
    const Box whole{0, 0, kWidth, kHeight};
    for (std::size_t i = 0; i < places.size(); ++i)
        for (std::size_t j = i + 1; j < places.size(); ++j)
            EXPECT_GT(Difference(places[i], places[j], whole), 0.05f) << "places " << i << " and " << j;
    // Snow falls in the snowfield: white flakes against its grey sky, which the rainy moor has none of.
    const auto flake = [](Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; };
    const Box sky{0, 0, kWidth, 250};
    EXPECT_GT(Count(places[2], sky, flake), Count(places[4], sky, flake) + 50);
}

}  // namespace
}  // namespace yc::test
