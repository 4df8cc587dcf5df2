// The level mode's panels and the splash in a real window under Xvfb, at 1280x720, 800x600 and
// 640x360, checked by their pixels. The way to each panel is taken headless (the arrows land as a
// finished flight would); then the window player draws the scene as the game does. No golden images:
// colours in the rows where the layout puts each label, so a new font or wording does not break it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Canvas.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/match/GameController.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/PlayHud.h"
#include "tests/e2e/Pixels.h"
#include "tests/e2e/WindowShot.h"
#include "tests/support/ArcadeSceneFixture.h"

namespace yc::test {
namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {800, 600}, {640, 360}};

bool Gold(Color c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.6f && c.r > c.b + 0.3f; }
bool ButtonGold(Color c) { return c.r > 0.75f && c.g > 0.5f && c.g < 0.72f && c.b < 0.35f; }
bool White(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool Card(Color c) {
    return std::abs(c.r - 0.09f) < 0.03f && std::abs(c.g - 0.11f) < 0.03f && std::abs(c.b - 0.13f) < 0.03f;
}
bool SkyBlue(Color c) { return c.b > 0.7f && c.b > c.r + 0.1f; }
bool Grass(Color c) { return c.g > c.r && c.g > c.b + 0.1f; }

// Where a box of the 1280x720 reference canvas lands on a screen of this size, centred on the
// canvas point (x, y) (from the centre, y up) and size (w, h) canvas units.
class Layout {
public:
    explicit Layout(Size s)
        : s_(s), scale_(Canvas::ScaleFor({static_cast<float>(s.width), static_cast<float>(s.height)}, {1280, 720})) {}
    Box At(float x, float y, float w, float h) const {
        const float cx = s_.width * 0.5f + x * scale_, cy = s_.height * 0.5f - y * scale_;
        return {static_cast<int>(cx - w * 0.5f * scale_), static_cast<int>(cy - h * 0.5f * scale_),
                static_cast<int>(cx + w * 0.5f * scale_), static_cast<int>(cy + h * 0.5f * scale_)};
    }
    // How many pixels a box of area (w, h) canvas units covers on this screen.
    int Pixels(float w, float h) const { return static_cast<int>(w * h * scale_ * scale_); }
    float scale() const { return scale_; }

private:
    Size s_;
    float scale_;
};

class PanelScreenshots : public ArcadeSceneFixture {
protected:
    void SetUp() override {
        ArcadeSceneFixture::SetUp();
        PlayerPrefs::SetInt("UseBow", 1);
        PlayerPrefs::SetInt("UseArrow", 1);
        const char* out = std::getenv("YEWCREST_E2E_OUT");
        folder = out ? out : data->path().string();
    }

    std::optional<Bitmap> Shoot(const std::string& name, Size size) {
        return e2e::WindowShot(
            folder + "/" + name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png",
            size.width, size.height);
    }

    // The advert an ending asks for finds no ad here: its overlay apologises and closes by itself.
    void WaitOutTheAdvertOverlay() {
        for (int i = 0; i < 600; ++i) {
            const FakeLoadingInterstitial* overlay = FakeLoadingInterstitial::instance.Get();
            const GameObject* canvas = overlay ? overlay->FakeLoadingCanvas.Get() : nullptr;
            if (!canvas || !canvas->activeInHierarchy()) return;
            StepFrames(1);
        }
        FAIL() << "the advert overlay stayed up";
    }

    // An end panel once the advert overlay has gone, drawn and checked for what every panel has.
    std::optional<Bitmap> ShootEndPanel(const std::string& name, Size size, bool shown) {
        WaitOutTheAdvertOverlay();
        EXPECT_TRUE(shown) << name << " is not up";
        auto shot = Shoot(name, size);
        if (shot) ExpectCardAndTitle(*shot, Layout(size));
        return shot;
    }

    // The card and its title, as every panel has them.
    static void ExpectCardAndTitle(const Bitmap& shot, const Layout& at) {
        EXPECT_GT(Count(shot, at.At(-345, -240, 30, 40), Card), at.Pixels(30, 40) * 9 / 10) << "the card";
        EXPECT_GT(Count(shot, at.At(0, PanelCard::kTitleY, 500, 70), Gold), at.Pixels(500, 70) / 20) << "its title";
    }

    std::string folder;
};

TEST_F(PanelScreenshots, TheStartPanelShowsTheLevelItsFactsAndTheBriefing) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(size.width);
        LoadLevel(3, /*skipHelp=*/false);
        StepGameSeconds(2.2f);  // the Play button comes after the briefing has begun
        const auto shot = Shoot("panel_start", size);
        ASSERT_TRUE(shot);
        const Layout at(size);
        ExpectCardAndTitle(*shot, at);
        EXPECT_GT(Count(*shot, at.At(0, PanelCard::kGreetingY, 500, 40), White), at.Pixels(500, 40) / 20)
            << "goal and arrows under the title";
        EXPECT_GT(Count(*shot, at.At(0, 40, 600, 120), [](Color c) { return c.r > 0.7f && c.b > 0.7f; }),
                  at.Pixels(600, 120) / 50)  // small type has fewer fully lit pixels per unit of area
            << "the briefing";
        EXPECT_GT(Count(*shot, at.At(0, PanelCard::kButtonsY, 220, 60), ButtonGold), at.Pixels(220, 60) / 2) << "Play";
    }
}

TEST_F(PanelScreenshots, TheSuccessPanelShowsTheScoreTheCoinsAndItsButtonsApart) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(size.width);
        LoadLevel(1);
        Land(10);
        NextArrow();
        Land(9);
        StepGameSeconds(3.5f);
        const auto shot = ShootEndPanel("panel_success", size, SuccessShown());
        ASSERT_TRUE(shot);
        const Layout at(size);
        EXPECT_GT(Count(*shot, at.At(0, PanelCard::kStatValueY, 120, 44), White), at.Pixels(120, 44) / 10)
            << "the score's figures";
        EXPECT_GT(Count(*shot, at.At(60, PanelCard::kCoinsY, 100, 34), Gold), at.Pixels(100, 34) / 20)
            << "the coins earned";
        EXPECT_GT(Count(*shot, at.At(0, PanelCard::kButtonsY, 260, 60), ButtonGold), at.Pixels(260, 60) / 2)
            << "Next Level";
        // The rows between the score and Next Level are the card's own colour: nothing is jammed there.
        EXPECT_EQ(Count(*shot, at.At(0, PanelCard::kButtonsY + 45, 600, 10), ButtonGold), 0);
    }
}

TEST_F(PanelScreenshots, ALostLevelOutsideTheTableShowsTheFailPanelAlone) {
    // Lost while its start panel was still up: only the fail panel is drawn.
    for (const Size size : kSizes) {
        SCOPED_TRACE(size.width);
        LoadLevel(26, /*skipHelp=*/false);
        StepGameSeconds(2.3f);
        const auto shot = ShootEndPanel("panel_fail", size, FailShown());
        ASSERT_TRUE(shot);
        const Layout at(size);
        EXPECT_GT(Count(*shot, at.At(0, PanelCard::kStatValueY, 120, 44), White), at.Pixels(120, 44) / 20)
            << "the score";
        EXPECT_EQ(Count(*shot, at.At(0, PanelCard::kGreetingY, 600, 40), White), 0)
            << "no start panel text shows through";
        EXPECT_EQ(Count(*shot, at.At(250, 40, 140, 50), [](Color c) { return c.r > 0.7f && c.b > 0.7f; }), 0)
            << "nor its briefing";
        EXPECT_GT(Count(*shot, at.At(-PanelCard::kPairX, PanelCard::kButtonsY, 260, 60), ButtonGold),
                  at.Pixels(260, 60) / 2)
            << "Try Again";
    }
}

TEST_F(PanelScreenshots, TheSplashShowsTheTitleOverTheRange) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(size.width);
        LoadPlayScene([](Scene& s) { FrontEndScenes::BuildSplash(s); });
        const auto shot = Shoot("splash", size);
        ASSERT_TRUE(shot);
        const int w = size.width, h = size.height;
        EXPECT_GT(Count(*shot, {0, 0, w, h / 3}, Gold), w * h / 200) << "the title";
        EXPECT_GT(Count(*shot, {0, 0, w / 6, h / 3}, SkyBlue), w * h / 60) << "the sky beside it";
        EXPECT_GT(Count(*shot, {0, h * 2 / 3, w, h}, Grass), w * h / 4) << "the meadow";
        // The target at the end of the lane, its gold and red in the middle of the picture.
        const Box middle{w / 3, h / 3, w * 2 / 3, h * 2 / 3};
        EXPECT_GT(Count(*shot, middle, [](Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }), 4);
        EXPECT_GT(Count(*shot, middle, [](Color c) { return c.r > 0.75f && c.g > 0.6f && c.b < 0.35f; }), 4);
    }
}

}  // namespace
}  // namespace yc::test
