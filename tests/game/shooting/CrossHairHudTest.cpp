// The aim the player reads on the HUD: the cross hair is shown exactly when the shooter's own
// first-person cross hair is, and marks where the arrow would land if loosed now; the power bar
// shows the draw's power while drawing only, beside the aim and clear of the face.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameController.h"
#include "game/shooting/CrossHairHud.h"
#include "game/shooting/Shooter.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
namespace {

class CrossHairHudTest : public test::PlaySceneFixture {
protected:
    void SetUp() override { PlaySceneFixture::SetUp(); }
    // The play scene with the bow this far from the target, an arrow nocked and play started.
    void Start(float bowX = 34) {
        layout.bowPosition.x = bowX;
        LoadPlayScene();
        StartPlayAndNock();
        Time::SetTimeScale(1.0f);
        StepFrames(1);
        GameObject* holder = GameObject::Find("AimHud");
        ASSERT_NE(holder, nullptr);
        hud = holder->GetComponent<CrossHairHud>();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->face);
    }
    Shooter& shooter() { return *Shooter::shooterr.Get(); }
    bool CrossShown() { return hud->crossHair->gameObject().activeInHierarchy(); }
    bool ReadoutShown() { return hud->readout->gameObject().activeInHierarchy(); }
    float Fill() { return hud->powerFill->fillAmount(); }
    Vector2 CanvasPoint(const Vector3& world) { return GameController::data->WorldToCanvasPosition(world); }
    // Where a marker of the shooter is on the canvas, as the HUD measures it.
    Vector2 CanvasPoint(const Ref<GameObject>& marker) { return CanvasPoint(marker->transform().position()); }
    // The centre of the gold, on the front of the board.
    Vector3 Gold() {
        const Collider* board = hud->face.Get();
        return {board->bounds().max().x, parts.target->transform().position().y,
                parts.target->transform().position().z};
    }
    // The face's radius on the canvas, seen from where the camera is now.
    float FaceRadiusOnCanvas() {
        const float radius = hud->face->bounds().extents.y;
        return glm::length(CanvasPoint(Gold() + Vector3(0, radius, 0)) - CanvasPoint(Gold()));
    }

    CrossHairHud* hud = nullptr;
};

TEST_F(CrossHairHudTest, WhileDrawingTheCrossHairRisesWithThePowerAndTheBarFillsBesideTheFace) {
    Start();
    ASSERT_TRUE(GameController::data->fpvMode);
    EXPECT_FALSE(CrossShown());
    EXPECT_FALSE(ReadoutShown());
    Press({0.5f, 0.5f});
    float last = -1, lastHeight = -1e9f;
    // The draw grows to full power in about half a second; the bar fills with it, frame by frame, and
    // the arrow's landing point climbs from the ground onto the target.
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        MoveTo({0.5f, 0.55f});
        ASSERT_TRUE(CrossShown());
        ASSERT_TRUE(ReadoutShown());
        EXPECT_FLOAT_EQ(Fill(), shooter().normalizedPower);
        EXPECT_GE(Fill(), last) << "holding never weakens the draw";
        last = Fill();
        const Vector2 cross = hud->crossHair->anchoredPosition;
        EXPECT_GE(cross.y, lastHeight - 1.0f) << "a stronger draw never lands lower";
        lastHeight = cross.y;
        EXPECT_EQ(hud->readout->anchoredPosition.y, cross.y) << "the bar stands beside the aim";
        EXPECT_GT(hud->readout->anchoredPosition.x - cross.x, hud->readout->rect().size().x * 0.5f + 20);
    }
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(hud->powerFill->color, hud->fullColor) << "full power shows as such";
    // At full power the cross hair is on the landing point, to the screen pixel, and the bar clear of the face.
    const Vector2 want = CanvasPoint(*hud->Landing(shooter()));
    EXPECT_NEAR(hud->crossHair->anchoredPosition.x, want.x, 1.0f);
    EXPECT_NEAR(hud->crossHair->anchoredPosition.y, want.y, 1.0f);
    const Vector2 gold = CanvasPoint(Gold());
    EXPECT_GT(hud->readout->anchoredPosition.x - hud->readout->rect().size().x * 0.5f, gold.x + FaceRadiusOnCanvas());
    Release({0.5f, 0.55f});
    EXPECT_FALSE(CrossShown()) << "gone with the shooter's own cross hair";
    EXPECT_FALSE(ReadoutShown());
}

TEST_F(CrossHairHudTest, SideViewShowsTheBarBesideItsMarkerButNoCrossHair) {
    Start();
    UseThirdPersonView();
    StepGameSeconds(1.2f);  // the side view's zoom onto the bow has settled
    Press({0.5f, 0.5f});
    MoveTo({0.56f, 0.46f});
    MoveTo({0.62f, 0.42f});
    ASSERT_TRUE(shooter().TPV_CrossHair->activeSelf());
    EXPECT_FALSE(CrossShown());
    EXPECT_TRUE(ReadoutShown());
    EXPECT_GT(Fill(), 0.0f);
    EXPECT_FLOAT_EQ(Fill(), shooter().normalizedPower);
    const Vector2 want = CanvasPoint(shooter().TPV_CrossHair);
    EXPECT_NEAR(std::abs(hud->readout->anchoredPosition.x - want.x), hud->readoutOffset, 1.0f) << "beside it";
    EXPECT_NEAR(hud->readout->anchoredPosition.y, want.y, 1.0f);
    // Dragged off the screen the shot is cancelled: no draw, no ring.
    MoveTo({0.99f, 0.42f});
    EXPECT_FALSE(ReadoutShown());
}

TEST_F(CrossHairHudTest, NothingOfTheAimCatchesAPress) {
    Start();
    std::vector<Image*> images;
    GameObject::Find("AimHud")->GetComponentsInChildren<Image>(images, true);
    ASSERT_FALSE(images.empty());
    for (const Image* image : images) EXPECT_FALSE(image->raycastTarget) << image->gameObject().name();
}

// A full-power shot loosed with the cross hair's centre on the gold lands in the gold, at the first
// level's distance and at the farthest level's; the arrow meets the face where the cross hair said.
TEST_F(CrossHairHudTest, AFullPowerShotLoosedWithTheCrossHairOnTheGoldLandsInTheGold) {
    for (const float bowX : {34.0f, 64.0f}) {
        SCOPED_TRACE(bowX);
        events = {};
        Start(bowX);
        Vector2 pointer{0.5f, 0.5f};
        Press(pointer);
        for (int frame = 0; frame < 30; ++frame) MoveTo(pointer);  // to full power
        ASSERT_FLOAT_EQ(shooter().power, Shooter::maxPowerX);
        // The player's hand: move the pointer until the cross hair's centre is on the gold's, estimating
        // how far the cross hair moves for a move of the pointer from the last two tries.
        Vector2 slope{500, 500}, lastPointer = pointer, lastError{0, 0};
        Vector2 error = hud->crossHair->anchoredPosition - CanvasPoint(Gold());
        for (int tries = 0; tries < 30 && glm::length(error) > 0.5f; ++tries) {
            lastPointer = pointer;
            lastError = error;
            pointer -= error / slope;
            MoveTo(pointer);
            error = hud->crossHair->anchoredPosition - CanvasPoint(Gold());
            for (int axis = 0; axis < 2; ++axis)
                if (std::abs(pointer[axis] - lastPointer[axis]) > 1e-6f && error[axis] != lastError[axis])
                    slope[axis] = (error[axis] - lastError[axis]) / (pointer[axis] - lastPointer[axis]);
        }
        ASSERT_LT(glm::length(error), 0.5f) << "the cross hair could not be put on the gold";
        ASSERT_TRUE(CrossShown());
        const Vector3 said = *hud->Landing(shooter());
        Release(pointer);
        ASSERT_TRUE(RunUntilOutcome());
        ASSERT_EQ(events.hits, 1);
        EXPECT_GE(events.scores.front(), 9) << "the gold";
        // It stuck where the cross hair said, give or take the last physics step's fall.
        const Vector3 stuck = shooter().currentArrow->transform().Find("Body/Tip")->position();
        EXPECT_NEAR(stuck.y, said.y, 0.15f);
        EXPECT_NEAR(stuck.z, said.z, 0.05f);
    }
}

}  // namespace
}  // namespace yc
