// The camera rig on the real play scene: the two views, the saved side-view pose,
// the eased and clamped zoom that frames the nocked arrow, and the arrow chase.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/match/GameController.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Shooter.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
namespace {

testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(got - want), Vector3(tolerance)))) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not within "
                                       << tolerance << " of (" << want.x << ", " << want.y << ", " << want.z << ")";
}

class AdaptiveCameraTest : public test::PlaySceneFixture {
protected:
    AdaptiveCamera& rig() { return *AdaptiveCamera::instance.Get(); }
    Camera& camera() { return *rig().thisCamera.Get(); }
    GameController& match() { return *GameController::data.Get(); }
    Shooter& shooter() { return *Shooter::shooterr.Get(); }
    Vector3 cameraPosition() { return rig().transform().position(); }
    float ViewportX(const Vector3& world) { return camera().WorldToViewportPoint(world).x; }
};

TEST_F(AdaptiveCameraTest, StartsBehindTheBowAndSwitchingViewsKeepsTheSavedSidePose) {
    LoadPlayScene();
    const Vector3 sidePose = rig().lastPos;  // where the scene put the camera
    // The side view starts at rest: the pivot at the left edge of the view.
    const float halfWidth = camera().orthographicSize * camera().aspect();
    EXPECT_NEAR((rig().pivot->transform().position().x - sidePose.x) / (2 * halfWidth) + 0.5f, 0.0f, 1e-3f);

    // First person: 2.5 behind the bow at rest, looking along -x, turning with the bow.
    EXPECT_TRUE(match().fpvMode);
    EXPECT_EQ(Time::timeScale(), 1.5f);
    EXPECT_FALSE(camera().orthographic);
    EXPECT_EQ(camera().fieldOfView, 110.0f);
    EXPECT_EQ(rig().transform().parent(), &shooter().Bow->transform());
    EXPECT_TRUE(Near(cameraPosition(), layout.bowPosition + Vector3(2.5f, 0, -0.75f)));
    EXPECT_TRUE(Near(rig().transform().forward(), {-1, 0, 0}));

    StartPlayAndNock();
    UseThirdPersonView();
    EXPECT_FALSE(match().fpvMode);
    EXPECT_TRUE(camera().orthographic);
    EXPECT_EQ(rig().transform().parent(), nullptr);
    EXPECT_TRUE(Near(cameraPosition(), sidePose));

    StepFrames(30);  // the side view follows the pivot, so the pose to keep has moved
    const Vector3 movedSidePose = cameraPosition();
    ASSERT_GT(std::abs(movedSidePose.x - sidePose.x), 0.5f);
    match().SwitchViewMode();
    EXPECT_TRUE(match().fpvMode);
    EXPECT_TRUE(Near(rig().lastPos, movedSidePose));

    // Entering first person again from first person (the next arrow) keeps the saved pose.
    shooter().Bow->transform().SetEulerAngles({0, -180, 20});
    rig().GotoFPV();
    EXPECT_TRUE(Near(rig().lastPos, movedSidePose));

    match().SwitchViewMode();
    EXPECT_TRUE(Near(cameraPosition(), movedSidePose));
    EXPECT_NEAR(glm::abs(glm::dot(rig().transform().rotation(), rig().lastRot)), 1.0f, 1e-5f);
}

TEST_F(AdaptiveCameraTest, ZoomEasesOutOverItsTimeInGameTimeAndIsClamped) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    StepFrames(120);  // the first zoom settles
    ASSERT_FALSE(rig().needResize);

    struct Case {
        float wanted, got;
    } cases[] = {{1, 4}, {4, 4}, {20, 20}, {80, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        const float from = camera().orthographicSize;
        rig().ResizeCamera(c.wanted, 1);
        EXPECT_EQ(rig().toSize, c.got);
        // Side view runs at time scale 1.5: 20 frames of 1/60 s are half the zoom's second.
        StepFrames(20);
        EXPECT_NEAR(camera().orthographicSize, from + (c.got - from) * std::sin(Mathf::PI / 4), 1e-3f);
        StepFrames(20);
        EXPECT_FLOAT_EQ(camera().orthographicSize, c.got);
        EXPECT_FALSE(rig().needResize);
    }

    // While play is held (pause, the second after a hit) the zoom stands still.
    rig().ResizeCamera(30, 1);
    StepFrames(10);
    const float held = camera().orthographicSize;
    match().isPlaying = false;
    StepFrames(60);
    EXPECT_EQ(camera().orthographicSize, held);
    EXPECT_TRUE(rig().needResize);
}

TEST_F(AdaptiveCameraTest, SettledSideViewFramesTheNockedArrowAtTheRightOfTheScreen) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    StepFrames(120);
    // The follow keeps the pivot at the left edge.
    EXPECT_NEAR(ViewportX(rig().pivot->transform().position()), 0.0f, 1e-3f);

    rig().CamFocusArrow();
    StepFrames(120);
    EXPECT_NEAR(ViewportX(rig().pivot->transform().position()), 0.0f, 1e-3f);
    EXPECT_NEAR(ViewportX(shooter().currentArrow->transform().position()), 1 / 1.15f, 1e-3f);
}

TEST_F(AdaptiveCameraTest, FocusIsIgnoredWithoutAnArrowInFirstPersonAndForAThrownArrow) {
    LoadPlayScene();
    ASSERT_FALSE(shooter().currentArrow);
    UseThirdPersonView();
    EXPECT_FALSE(rig().needResize);
    match().SwitchViewMode();

    StartPlayAndNock();
    rig().ChangeCameraPosition(layout.bowPosition);  // first person
    rig().CamFocusArrow();
    EXPECT_FALSE(rig().needResize);

    UseThirdPersonView();
    StepFrames(120);
    ShootDrag({0.2f, -0.1f});
    ASSERT_TRUE(shooter().isArrowShooted);
    rig().CamFocusArrow();
    EXPECT_FALSE(rig().needResize);
}

TEST_F(AdaptiveCameraTest, FirstPersonChasesTheArrowOnlyWhilePlaying) {
    LoadPlayScene();
    StartPlayAndNock();
    ShootDrag({0.2f, 0.0f});
    ASSERT_TRUE(shooter().isArrowShooted);
    EXPECT_EQ(rig().transform().parent(), nullptr);  // the shot detaches the rig
    const Quaternion turn = rig().transform().rotation();
    const Transform& arrow = shooter().currentArrow->transform();
    for (int i = 0; i < 5; ++i) {
        StepFrames(1);
        EXPECT_TRUE(Near(cameraPosition(), arrow.position() + Vector3(2.5f, 0.5f, 0)));
    }
    EXPECT_EQ(rig().transform().rotation(), turn);

    // After a hit the mode holds play for a second: the camera stays where it was.
    const Vector3 held = cameraPosition();
    const Vector3 arrowThen = arrow.position();
    match().isPlaying = false;
    StepFrames(10);
    ASSERT_GT(glm::length(arrow.position() - arrowThen), 0.5f);
    EXPECT_EQ(cameraPosition(), held);
}

// A missed shot ends where nothing is to be seen; until the next arrow the camera shows the target
// instead. A hit keeps the close-up the chase ended in.
TEST_F(AdaptiveCameraTest, AfterAMissTheFirstPersonCameraLooksAtTheTargetUntilTheNextArrow) {
    LoadPlayScene();
    StartPlayAndNock();
    Drag({0.5f, 0.5f}, {0.5f, 0.5f}, 1);  // barely drawn: the arrow drops short onto the grass
    ASSERT_TRUE(RunUntilOutcome());
    ASSERT_EQ(events.fails, 1);
    const Vector3 lost = cameraPosition();
    shooter().SpawnArrow(layout.bowPosition, 1);  // as the mode nocks the next arrow at once
    StepFrames(1);
    const Vector3 centre = parts.target->transform().position();
    EXPECT_TRUE(Near(cameraPosition(), centre + rig().missLookOffset));
    EXPECT_GT(glm::length(cameraPosition() - lost), 1.0f);
    EXPECT_TRUE(Near(rig().transform().forward(), glm::normalize(centre - cameraPosition()), 1e-3f));
    StepFrames(10);
    EXPECT_TRUE(Near(cameraPosition(), centre + rig().missLookOffset)) << "it stays until the next arrow";
    rig().GotoFPV();
    EXPECT_TRUE(Near(cameraPosition(), layout.bowPosition + Vector3(2.5f, 0, -0.75f)));
}

}  // namespace
}  // namespace yc
