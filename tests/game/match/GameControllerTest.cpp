// The match state: pause, the three endings and their bookkeeping, clearing data.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/match/GameController.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
namespace {

// Drives the match controller directly, without a mode's rules, and checks the state, panels, time
// scale, stored keys and save file it leaves behind. SetUp loads the play scene, so a test begins
// on the start panel and calls StartPlay itself when it needs a running match. Pausing and ending
// a match can also ask for an interstitial, which the two helpers detect and reset. Tests of saved
// data read the file back through a second IO object, because the live one would show values that
// were never written.
class GameControllerTest : public test::PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        LoadPlayScene();
    }
    GameController& match() { return *GameController::data.Get(); }
    bool InterstitialAsked() {
        return GameManager::Instance().interstitial == "Interstitial" &&
               FakeLoadingInterstitial::instance->FakeLoadingCanvas->activeSelf();
    }
    // Clears the request and hides the overlay together, since InterstitialAsked looks at both.
    // After this only a new request can make it true again.
    void ForgetInterstitial() {
        GameManager::Instance().interstitial.clear();
        FakeLoadingInterstitial::instance->FakeLoadingCanvas->SetActive(false);
    }
};

TEST_F(GameControllerTest, FirstFrameStartsUpAndBroadcastsTheStartPanel) {
    EXPECT_EQ(match().gameState, GameController::State::StartUp);
    EXPECT_FALSE(match().isPlaying);
    EXPECT_FALSE(match().GameUI->activeSelf());
    EXPECT_FALSE(match().PanelPause->activeSelf());
    // The start panel runs at 1.5 even though the view is already first person; that view's 1.0
    // arrives with a resume or a view switch.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
}

TEST_F(GameControllerTest, PauseIsIgnoredBeforeTheStartAndAfterTheEnd) {
    match().TogglePause();
    EXPECT_EQ(match().gameState, GameController::State::StartUp);
    match().StartPlay();
    match().Complete();
    match().TogglePause();
    EXPECT_EQ(match().gameState, GameController::State::Complete);
    EXPECT_FALSE(match().PanelPause->activeSelf());
}

TEST_F(GameControllerTest, EscapePausesAndResumesWithTheViewsTimeScale) {
    match().StartPlay();
    StepFrame([] { Input::FeedKey("escape", true); });
    EXPECT_EQ(match().gameState, GameController::State::Paused);
    EXPECT_TRUE(match().PanelPause->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(InterstitialAsked());
    ForgetInterstitial();
    // The release needs a frame of its own so that the following key-down counts as a new press
    // and toggles again.
    StepFrame([] { Input::FeedKey("escape", false); });
    StepFrame([] { Input::FeedKey("escape", true); });
    EXPECT_EQ(match().gameState, GameController::State::InGame);
    EXPECT_FALSE(match().PanelPause->activeSelf());
    ASSERT_TRUE(match().fpvMode) << "a match starts in first person";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "first person resumes at normal speed";
    EXPECT_FALSE(InterstitialAsked());
}

TEST_F(GameControllerTest, PauseDuringTheInputLockResumesInstead) {
    match().StartPlay();
    match().isPlaying = false;  // a mode controller holds play for a second after a hit
    // The match is in play but isPlaying is false, so the toggle takes the resume path: it gives
    // control back, opens no panel, keeps time running and asks for no ad.
    match().TogglePause();
    EXPECT_TRUE(match().isPlaying);
    EXPECT_FALSE(match().PanelPause->activeSelf());
    EXPECT_GT(Time::timeScale(), 0.0f);
    EXPECT_FALSE(InterstitialAsked());
}

// The unlocked level becomes the larger of the stored and the played one: 5 over 3 gives 5, while
// replaying 3 with 7 stored keeps 7. The second Level_Complete call must change nothing, so 40
// coins become 140 and not 240.
TEST_F(GameControllerTest, LevelCompletePaysOnceAndOnlyRaisesTheUnlockedLevel) {
    struct Case {
        int selected, stored, want;
    } cases[] = {{5, 3, 5}, {3, 7, 7}, {1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // A finished match stays Complete, so each row needs a fresh scene.
        LoadPlayScene();
        // The keys are set after the scene has loaded, so the controller has to read coins, level
        // and name when the match ends rather than keep copies from the start.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("TotalCoins", 40);
        PlayerPrefs::SetInt("unlocklevel", c.stored);
        PlayerPrefs::SetString("PlayerName", "Robin");
        GameManager::Instance().Selected_Level = c.selected;
        match().StartPlay();
        match().Level_Complete();
        match().Level_Complete();
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 140);
        EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), c.want);
        EXPECT_TRUE(match().Panel_Success->activeSelf());
        EXPECT_EQ(match().Good_Job_Text->text, "Good Job Robin");
        EXPECT_EQ(match().gameState, GameController::State::Complete);
        EXPECT_TRUE(InterstitialAsked());
    }
}

TEST_F(GameControllerTest, FailAndCompleteSaveButPayNothing) {
    PlayerPrefs::SetInt("TotalCoins", 10);
    PlayerPrefs::SetInt("unlocklevel", 2);
    // Changed in memory only. The reread below finds 77 only if ending the match wrote the file.
    IO::data->bs_arcade = 77;
    match().StartPlay();
    match().Level_Fail();
    EXPECT_TRUE(match().Panel_Fail->activeSelf());
    match().Complete();
    EXPECT_TRUE(match().PanelComplete->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 2);
    IO reread;
    reread.Load();
    EXPECT_EQ(reread.bs_arcade, 77) << "the match end saved the records";
}

TEST_F(GameControllerTest, ClearDataEmptiesTheStoreAndResetsTheSaveFile) {
    PlayerPrefs::SetString("PlayerName", "Robin");
    PlayerPrefs::SetInt("TotalCoins", 500);
    IO::data->sensivity = 4.0f;
    IO::data->bs_distance = 12.0f;
    // Saved first so that the odd values are in the file too; ClearData then has to reset both the
    // live object and the file, not just one of them.
    IO::data->Save();
    match().ClearData();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins"));
    EXPECT_EQ(IO::data->sensivity, 2.0f);
    EXPECT_EQ(IO::data->bs_distance, 0.0f);
    IO reread;  // what the next start finds
    reread.Load();
    EXPECT_EQ(reread.sensivity, 2.0f);
    EXPECT_EQ(reread.bs_distance, 0.0f);
}

TEST_F(GameControllerTest, ScreenCentreIsTheCanvasPivot) {
    Camera* camera = Camera::main();
    // Viewport coordinates run from 0 to 1, so 0.5 is the middle, and the third value is the
    // distance in front of the camera. That point must map to (0, 0), which means canvas positions
    // are measured from the centre and not from a corner.
    const Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 10.0f});
    const Vector2 p = match().WorldToCanvasPosition(centre);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}

// No StartPlay here: the switch sets the time scale on the start panel as well, 1.5 for the other
// view and 1.0 for first person.
TEST_F(GameControllerTest, ViewSwitchSetsTheViewsTimeScale) {
    ASSERT_TRUE(match().fpvMode);
    match().SwitchViewMode();
    EXPECT_FALSE(match().fpvMode);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    match().SwitchViewMode();
    EXPECT_TRUE(match().fpvMode);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace yc
