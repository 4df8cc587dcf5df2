// The aim the player reads on the HUD: the cross hair follows the shooter's own first-person cross
// hair (shown exactly when it is), and the power ring shows the draw's power while drawing only.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
    void SetUp() override {
        PlaySceneFixture::SetUp();
        LoadPlayScene();
        StartPlayAndNock();
        Time::SetTimeScale(1.0f);
        StepFrames(1);
        GameObject* holder = GameObject::Find("AimHud");
        ASSERT_NE(holder, nullptr);
        hud = holder->GetComponent<CrossHairHud>();
        ASSERT_NE(hud, nullptr);
    }
    Shooter& shooter() { return *Shooter::shooterr.Get(); }
    bool CrossShown() { return hud->crossHair->gameObject().activeInHierarchy(); }
    bool ReadoutShown() { return hud->readout->gameObject().activeInHierarchy(); }
    float Fill() { return hud->powerFill->fillAmount(); }
    // Where a marker of the shooter is on the canvas, as the HUD measures it.
    Vector2 CanvasPoint(const Ref<GameObject>& marker) {
        return GameController::data->WorldToCanvasPosition(marker->transform().position());
    }

    CrossHairHud* hud = nullptr;
};

TEST_F(CrossHairHudTest, FirstPersonCrossHairAndRingFollowTheShootersAimWhileDrawing) {
    ASSERT_TRUE(GameController::data->fpvMode);
    EXPECT_FALSE(CrossShown());
    EXPECT_FALSE(ReadoutShown());
    Press({0.5f, 0.5f});
    float last = -1;
    // The draw grows to full power in about half a second; the ring fills with it, frame by frame.
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        MoveTo({0.5f, 0.52f});
        ASSERT_TRUE(CrossShown());
        ASSERT_TRUE(ReadoutShown());
        EXPECT_FLOAT_EQ(Fill(), shooter().normalizedPower);
        EXPECT_GE(Fill(), last) << "holding never weakens the draw";
        last = Fill();
        // On the shooter's cross hair, to the screen pixel.
        const Vector2 want = CanvasPoint(shooter().FPV_CrossHair);
        EXPECT_NEAR(hud->crossHair->anchoredPosition.x, want.x, 1.0f);
        EXPECT_NEAR(hud->crossHair->anchoredPosition.y, want.y, 1.0f);
        EXPECT_EQ(hud->readout->anchoredPosition, hud->crossHair->anchoredPosition);
    }
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(hud->powerFill->color, hud->fullColor) << "full power shows as such";
    Release({0.5f, 0.52f});
    EXPECT_FALSE(CrossShown()) << "gone with the shooter's own cross hair";
    EXPECT_FALSE(ReadoutShown());
}

TEST_F(CrossHairHudTest, SideViewShowsTheRingAroundItsMarkerButNoCrossHair) {
    UseThirdPersonView();
    Press({0.5f, 0.5f});
    MoveTo({0.56f, 0.46f});
    MoveTo({0.62f, 0.42f});
    ASSERT_TRUE(shooter().TPV_CrossHair->activeSelf());
    EXPECT_FALSE(CrossShown());
    EXPECT_TRUE(ReadoutShown());
    EXPECT_GT(Fill(), 0.0f);
    EXPECT_FLOAT_EQ(Fill(), shooter().normalizedPower);
    const Vector2 want = CanvasPoint(shooter().TPV_CrossHair);
    EXPECT_NEAR(hud->readout->anchoredPosition.x, want.x, 1.0f);
    EXPECT_NEAR(hud->readout->anchoredPosition.y, want.y, 1.0f);
    // Dragged off the screen the shot is cancelled: no draw, no ring.
    MoveTo({0.99f, 0.42f});
    EXPECT_FALSE(ReadoutShown());
}

TEST_F(CrossHairHudTest, NothingOfTheAimCatchesAPress) {
    std::vector<Image*> images;
    GameObject::Find("AimHud")->GetComponentsInChildren<Image>(images, true);
    ASSERT_FALSE(images.empty());
    for (const Image* image : images) EXPECT_FALSE(image->raycastTarget) << image->gameObject().name();
}

}  // namespace
}  // namespace yc
