// What the HUD says about every shot beside the rules' own texts: "Miss" after every miss in every
// mode, and after a hit a badge in the ring's tier colour, with "Bullseye!" for a 10 only.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/FeedbackFlash.h"
#include "game/match/GameController.h"
#include "game/match/ShotFeedback.h"
#include "game/shooting/Shooter.h"
#include "tests/support/ArcadeSceneFixture.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc {
namespace {

ShotFeedback& Feedback() { return *GameObject::Find("ShotFeedback")->GetComponent<ShotFeedback>(); }
bool Shown(const Ref<FeedbackFlash>& flash) {
    return flash->IsPlaying() && flash->gameObject().activeInHierarchy() && flash->Strength() > 0.5f;
}

// The whole rectangle lies on the canvas.
void ExpectOnScreen(const FeedbackFlash& flash) {
    const Rect canvas = GameController::data->canvasRect->GetCanvasRect();
    const Rect word = flash.GetComponent<RectTransform>()->GetCanvasRect();
    EXPECT_GE(word.x, canvas.x - 0.5f);
    EXPECT_GE(word.y, canvas.y - 0.5f);
    EXPECT_LE(word.xMax(), canvas.xMax() + 0.5f);
    EXPECT_LE(word.yMax(), canvas.yMax() + 0.5f);
}

template <class Fixture>
class MissWordTest : public Fixture {
protected:
    void Load() {
        if constexpr (std::is_same_v<Fixture, test::ArcadeSceneFixture>)
            this->LoadLevel(25);
        else
            this->LoadMatch();
    }
};

using Modes = ::testing::Types<test::ArcadeSceneFixture, test::TimeAttackSceneFixture, test::DistanceSceneFixture,
                               test::TwoPlayerSceneFixture>;
TYPED_TEST_SUITE(MissWordTest, Modes);

TYPED_TEST(MissWordTest, EveryMissShowsTheWordReadableAndOnScreenUntilItFadesOrTheNextHit) {
    this->Load();
    ShotFeedback& feedback = Feedback();
    this->StepFrames(2);
    EXPECT_FALSE(feedback.missWord->gameObject().activeInHierarchy()) << "drawn once unseen, then hidden";
    // Two misses (distance has three lives): the first word fades by itself, a hit puts the second away.
    for (int miss = 0; miss < 2; ++miss) {
        SCOPED_TRACE(miss);
        this->Miss();
        ASSERT_TRUE(Shown(feedback.missWord));
        EXPECT_EQ(feedback.missWord->template GetComponent<Text>()->text, "Miss");
        EXPECT_EQ(feedback.missWord->transform().localScale(), Vector3(1, 1, 1)) << "readable from its first frame";
        EXPECT_EQ(feedback.missWord->template GetComponent<Text>()->color.a, 1.0f);
        ExpectOnScreen(*feedback.missWord);
        if (miss == 1) break;
        this->StepGameSeconds(feedback.missWord->TotalSeconds() + 0.1f);
        EXPECT_FALSE(Shown(feedback.missWord)) << "it goes by itself";
    }
    this->Land(5);
    EXPECT_FALSE(Shown(feedback.missWord)) << "a hit puts it away at once";
    EXPECT_TRUE(Shown(feedback.ringBadge));
}

class RingBadgeTest : public test::ArcadeSceneFixture {};

TEST_F(RingBadgeTest, TakesTheRingsTierColourAndSaysBullseyeForATenOnly) {
    LoadLevel(25);
    ShotFeedback& feedback = Feedback();
    EXPECT_EQ(feedback.colors, arcade().colors) << "the HUD's own tier colours";
    struct Case {
        int ring, tier;
        bool bullseye;
    } cases[] = {{10, 0, true}, {9, 0, false}, {7, 1, false}, {10, 0, true},
                 {5, 2, false}, {3, 3, false}, {1, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ring);
        // The arrow in the face, 34 m in front of the camera, so the pop-ups are well inside the screen.
        Shooter::shooterr->currentArrow->transform().SetPosition(arcade().target->transform().position() +
                                                                 Vector3(0.3f, 0.2f, 0));
        Land(c.ring);
        ASSERT_TRUE(Shown(feedback.ringBadge));
        EXPECT_EQ(feedback.ringColour->color, feedback.colors[static_cast<std::size_t>(c.tier)]);
        EXPECT_EQ(feedback.bullseyeWord->activeSelf(), c.bullseye);
        EXPECT_EQ(feedback.ringBadge->transform().localScale(), Vector3(1, 1, 1)) << "at full size from the start";
        EXPECT_GE(feedback.ringBadge->popPart->localScale().x, feedback.ringBadge->startScale) << "the ring pops in";
        // The rules' number sits in the ring.
        const Vector2 number = arcade().pop_t_targetScore->GetComponent<RectTransform>()->anchoredPosition;
        const Vector2 badge = feedback.ringBadge->GetComponent<RectTransform>()->anchoredPosition;
        EXPECT_NEAR(badge.x, number.x, 1e-3f);
        EXPECT_NEAR(badge.y, number.y, 1e-3f);
        NextArrow();
    }
    // A dark ring gets a light edge, a light one a dark edge.
    Land(3);
    EXPECT_EQ(feedback.rims[0]->color, feedback.lightRim);
    Land(9);
    EXPECT_EQ(feedback.rims[0]->color, feedback.darkRim);
    Miss();
    EXPECT_FALSE(Shown(feedback.ringBadge)) << "a miss puts the badge away";
}

}  // namespace
}  // namespace yc
