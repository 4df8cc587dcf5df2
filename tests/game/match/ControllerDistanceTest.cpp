// Distance's rules: the bow walks back with every hit, lives come and go with their hearts, the
// two number formats counted in tenths, the best distance (stored and saved at once), the
// target's speed switch.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "game/match/SpeechCaption.h"
#include "game/shooting/Shooter.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc {
namespace {

// The tests play rings with Land and Miss and compare the distance in its several forms: the bow's
// world position, the labels, the spoken text, its caption and the stored best. The helpers read
// the live scene on each call, so a match must be loaded before they are used.
class ControllerDistanceTest : public test::DistanceSceneFixture {
protected:
    GameController& match() { return *GameController::data.Get(); }
    Vector3 Bow() { return Shooter::shooterr->Bow->transform().position(); }
    std::string Cue(AudioClipPtr SoundController::*clip) { return (SoundController::data.Get()->*clip)->name(); }
    std::string Caption() { return SpeechCaption::instance->caption->text; }
    // The text given to speech, kept apart from Caption because the two differ: speech gets
    // "13meters" while the caption reads "13 meters".
    static std::string Spoken() { return std::string(SpeechCaption::LastSpoken()); }
    // Counts hearts that are really visible, so one whose parent is hidden does not count.
    int HeartsShown() {
        int shown = 0;
        for (const Ref<GameObject>& heart : mode().Hearts) shown += heart->activeInHierarchy() ? 1 : 0;
        return shown;
    }
    const std::string& LivesPopUp() { return mode().pop_delta_hearts->GetComponentInChildren<Text>()->text; }
    // The animator sits on the target's parent, not on the target itself.
    float TargetSpeed() { return mode().target->transform().parent()->gameObject().GetComponent<Animator>()->speed; }
    // Reads through a fresh IO, so a best that was changed in memory but not saved would be
    // noticed.
    float SavedBest() {
        IO reread;
        reread.Load();
        return reread.bs_distance;
    }
};

// A hit adds 0.3 m for each ring point: a ten takes 10 m to 13, a nine adds 2.7 for 15.7 and a
// four adds 1.2 for 16.9. A ten also gives two lives and a nine one, so three lives become five
// and then six. The four neither gives nor costs one.
TEST_F(ControllerDistanceTest, HitsOfTenNineAndFourWalkTheBowBackAndGiveLives) {
    LoadMatch();
    ControllerDistance& c = mode();
    EXPECT_EQ(Bow(), Vector3(30, 6, 0)) << "10 m, 3 units to the metre, 6 up";
    EXPECT_EQ(Label(c.distanceTxt), "10.0 M");
    EXPECT_EQ(Label(c.My_Lifes_Text), "3");
    // The same distance is written in two formats. One keeps a decimal, as in "13.0 M", and the
    // other drops a zero, as in "13 M". The last popUp value repeats the previous one because a
    // four leaves that label untouched.
    struct Step {
        int ring;
        const char* shown;  // one decimal
        const char* final;  // general format
        const char* said;
        const char* caption;
        int lives;
        const char* popUp;
    } steps[] = {
        {10, "13.0 M", "13 M", "13meters", "13 meters", 5, "+2Shots"},
        {9, "15.7 M", "15.7 M", "15.7meters", "15.7 meters", 6, "+1Shots"},
        {4, "16.9 M", "16.9 M", "16.9meters", "16.9 meters", 6, "+1Shots"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        Land(s.ring);
        EXPECT_EQ(Label(c.distanceTxt), s.shown);
        EXPECT_EQ(Label(c.FinalScoreValue), s.final);
        EXPECT_EQ(Spoken(), s.said);
        EXPECT_EQ(Caption(), s.caption) << "read as words";
        EXPECT_EQ(c.lifes, s.lives);
        EXPECT_EQ(Label(c.My_Lifes_Text), std::to_string(s.lives));
        EXPECT_EQ(HeartsShown(), s.lives);
        EXPECT_EQ(LivesPopUp(), s.popUp) << "the pop-up only shows what a yellow hit gave";
        EXPECT_EQ(Label(c.pop_t_targetScore), std::to_string(s.ring));
        // The world uses three units to the metre, so at 13 m the bow stands at x = 39. The height
        // stays at 6.
        EXPECT_NEAR(Bow().x, c.distance * 3, 1e-4f) << "the next arrow is nocked at the new distance";
        EXPECT_EQ(Bow().y, 6);
        StepGameSeconds(1.1f);
    }
    EXPECT_EQ(c.pop_t_targetScore->color, c.colors[3]) << "the 4 is black";
}

// A match starts with three lives, so three misses end it. The distance stays at 10 m because only
// hits move the bow.
TEST_F(ControllerDistanceTest, ThreeMissesEndTheMatchTwoSecondsAfterTheLastAndTheBowStays) {
    LoadMatch();
    const Vector3 start = Bow();
    Miss();
    EXPECT_EQ(Caption(), "You Missed The Shot");
    EXPECT_EQ(Bow(), start) << "a miss adds nothing";
    EXPECT_EQ(HeartsShown(), 2) << "a heart a life";
    Miss();
    EXPECT_EQ(HeartsShown(), 1);
    // Kept so that the check after the last miss can show that no new arrow replaced it.
    GameObject* last = Shooter::shooterr->currentArrow.Get();
    Miss();
    EXPECT_EQ(mode().lifes, 0);
    EXPECT_EQ(HeartsShown(), 0);
    EXPECT_EQ(Shooter::shooterr->currentArrow.Get(), last) << "no arrow after the last life";
    StepGameSeconds(1.95f);
    EXPECT_FALSE(CompleteShown());
    StepGameSeconds(0.1f);
    EXPECT_TRUE(CompleteShown());
    EXPECT_EQ(match().gameState, GameController::State::Complete);
    EXPECT_EQ(Label(mode().FinalScoreValue), "10 M");
}

// Two misses leave one life, and the nine brings it to two. The wait is longer than the two-second
// delay of the end, so a wrongly started one would show.
TEST_F(ControllerDistanceTest, AYellowHitOnTheLastLifeKeepsTheMatchGoing) {
    LoadMatch();
    Miss();
    Miss();
    Land(9);
    EXPECT_EQ(mode().lifes, 2);
    StepGameSeconds(3);
    EXPECT_FALSE(CompleteShown());
}

TEST_F(ControllerDistanceTest, ANewBestIsShownStoredAndSavedAtOnce) {
    IO seed;
    seed.bs_distance = 12.5f;
    seed.Save();
    // An IO that survived an earlier test would still hold its old best, so the live copy is set
    // along with the file.
    if (IO* live = IO::data.Get()) live->bs_distance = 12.5f;
    LoadMatch();
    ControllerDistance& c = mode();
    EXPECT_EQ(Label(c.bestDistanceTxt), "12.5 M");
    EXPECT_EQ(Label(c.My_FinalBest_Score_Text), "12.5 M");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BestDistance"), 12.5f);
    Land(10);  // 13 m
    EXPECT_EQ(Label(c.bestDistanceTxt), "13.0 M");
    EXPECT_EQ(Label(c.My_FinalBest_Score_Text), "13 M");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BestDistance"), 13.0f);
    EXPECT_FLOAT_EQ(SavedBest(), 13.0f) << "in the save file already, should the game be killed now";
    // The ten raised the lives from three to five, so five misses are needed to end the match.
    for (int i = 0; i < 5; ++i) Miss();
    StepGameSeconds(2.1f);
    ASSERT_TRUE(CompleteShown());
    EXPECT_FLOAT_EQ(SavedBest(), 13.0f);
    EXPECT_EQ(CueCount(Cue(&SoundController::newRecord)), 0) << "never in this mode";
}

// The save file and the profile disagree: only the profile holds a best. The match must adopt that
// 12.7 and write it back to the file, not replace it with the starting 10 m.
TEST_F(ControllerDistanceTest, ABestTheSaveFileLostIsTakenBackFromTheProfileNotWrittenOver) {
    PlayerPrefs::SetFloat("BestDistance", 12.7f);  // a crash once left the save file at 0
    LoadMatch();
    EXPECT_EQ(Label(mode().bestDistanceTxt), "12.7 M");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BestDistance"), 12.7f);
    EXPECT_FLOAT_EQ(SavedBest(), 12.7f);
}

TEST_F(ControllerDistanceTest, EveryFigureShownOrSaidIsTheSumOfTheHitsToOneDecimal) {
    LoadMatch();
    const int rings[] = {7, 3, 5, 1, 8, 2, 6, 4};  // no gold: the lives stay three
    // The expected distance is kept as a whole number of tenths, starting at 10.0 m, so the test
    // itself collects no rounding error. A ring point is three tenths: the first seven takes 100
    // to 121, or 12.1 m.
    int tenths = 100;
    // One round of the eight rings adds 108 tenths, so ten rounds end at 118.0 m. Over so many
    // additions, a float sum that drifts could show a wrong last digit.
    for (int hit = 0; hit < 80; ++hit) {
        const int ring = rings[hit % 8];
        tenths += ring * 3;
        SCOPED_TRACE(tenths);
        Land(ring);
        const std::string whole = std::to_string(tenths / 10);
        const std::string oneDecimal = whole + "." + std::to_string(tenths % 10);
        // The general format leaves out the decimal when it is zero, so 118.0 is written as "118".
        const std::string general = tenths % 10 == 0 ? whole : oneDecimal;
        ASSERT_EQ(Label(mode().distanceTxt), oneDecimal + " M");
        ASSERT_EQ(Label(mode().bestDistanceTxt), oneDecimal + " M");
        ASSERT_EQ(Label(mode().FinalScoreValue), general + " M");
        ASSERT_EQ(Spoken(), general + "meters");
        ASSERT_EQ(Caption(), general + " meters");
        StepGameSeconds(1.1f);
    }
    EXPECT_FLOAT_EQ(SavedBest(), static_cast<float>(tenths) / 10);
}

TEST_F(ControllerDistanceTest, AHeartLooksLikeOne) {
    LoadMatch();
    const Sprite& heart = *mode().Hearts.front()->GetComponent<Image>()->sprite;
    ASSERT_GT(heart.pixelSize.x, 0);
    const int wide = static_cast<int>(heart.pixelSize.x), high = static_cast<int>(heart.pixelSize.y);
    // Pixel rows start at the bottom of the picture. Scaling by the size minus one keeps 1.0 on
    // the last row or column, inside the buffer.
    const auto alpha = [&](float u, float v) {  // u from the left, v from the bottom, 0..1
        return heart.pixels[static_cast<int>(v * (high - 1)) * wide + static_cast<int>(u * (wide - 1))].a;
    };
    EXPECT_EQ(alpha(0.5f, 0.5f), 1) << "full in the middle";
    EXPECT_EQ(alpha(0.3f, 0.8f), 1) << "two lobes at the top";
    EXPECT_EQ(alpha(0.7f, 0.8f), 1);
    EXPECT_EQ(alpha(0.5f, 0.97f), 0) << "with a notch between them";
    EXPECT_EQ(alpha(0.05f, 0.05f), 0) << "and a point at the bottom";
    EXPECT_EQ(alpha(0.95f, 0.05f), 0);
    // Only some coverage is asked for here, since the tip is narrow and its pixels may be partly
    // transparent.
    EXPECT_GT(alpha(0.5f, 0.05f), 0);
}

// The starting 10 m goes into the profile at once, but the label keeps its dash until there is a
// best to show.
TEST_F(ControllerDistanceTest, WithNoStoredBestTheStartDistanceIsStored) {
    LoadMatch();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BestDistance"), 10.0f);
    EXPECT_EQ(Label(mode().bestDistanceTxt), "-") << "nothing to show yet";
}

// The sixth ten reaches 28 m and leaves the target slow. The seventh, at 31 m, crosses the limit
// and doubles its speed.
TEST_F(ControllerDistanceTest, TheTargetRunsSlowlyUpToThirtyMetresAndFasterBeyond) {
    LoadMatch();
    EXPECT_EQ(TargetSpeed(), 0.05f);
    for (int hit = 1; hit <= 7; ++hit) {  // 3 m each: 13, 16, ... 31
        Land(10);
        EXPECT_EQ(TargetSpeed(), mode().distance <= 30 ? 0.05f : 0.1f) << mode().distance;
    }
    EXPECT_EQ(TargetSpeed(), 0.1f);
}

TEST_F(ControllerDistanceTest, TheSceneDrawsAnEnvironmentOtherThanThreeOrSix) {
    // The environment is drawn anew on each load, so one load would prove little. Twelve give an
    // excluded number several chances to appear.
    for (int load = 0; load < 12; ++load) {
        // Cleared each time so that the log line counted below belongs to this load, even when the
        // same number is drawn twice.
        ClearLog();
        LoadMatch();
        const int e = GameManager::Instance().Selected_Environment;
        EXPECT_TRUE(e == 0 || e == 1 || e == 2 || e == 4 || e == 5 || e == 7) << e;
        EXPECT_EQ(CountLog("Distance Mode Environment " + std::to_string(e)), 1);
        EXPECT_EQ(mode().Environment_Ins, e);
    }
    // The opposite of the level mode, which sets this flag to true.
    EXPECT_FALSE(GameManager::Instance().isArrowStay);
}

}  // namespace
}  // namespace yc
