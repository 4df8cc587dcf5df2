// The shared play scene's range: every shot ends soon after it leaves the range, wherever it was aimed,
// so no player waits on an arrow that is out of sight.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc::test {
namespace {

using PlaySceneTest = PlaySceneFixture;

TEST_F(PlaySceneTest, EveryShotEndsSoonAfterItLeavesTheRange) {
    struct Case {
        const char* what;
        bool sideView;
        Vector2 from, to;
        bool overTheTarget;
    } cases[] = {
        // Far over the target, higher than the side view shows: lost as it passes behind the target.
        {"a steep shot high over the target", true, {0.5f, 0.5f}, {0.64f, 0.2f}, true},
        // Pulled 40 degrees off line in the first-person view: it comes down on the grass well beside
        // the range.
        {"a shot pulled far to the side", false, {0.3f, 0.5f}, {0.97f, 0.7f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadPlayScene();
        StartPlayAndNock();
        if (c.sideView) UseThirdPersonView();
        events = {};
        Drag(c.from, c.to, 40);
        const double released = Time::time();
        ASSERT_TRUE(RunUntilOutcome(1200)) << "the arrow never came down";
        EXPECT_EQ(events.fails, 1);
        EXPECT_LT(Time::time() - released, 4.0) << "game seconds from the release to the miss";
        const Vector3 at = Shooter::shooterr->currentArrow->transform().position();
        if (c.overTheTarget) {
            EXPECT_LT(at.x, layout.targetPosition.x - 30.0f) << "past the target";
            EXPECT_GT(at.y, 30.0f) << "lost while still high above the range";
        } else {
            EXPECT_GT(std::abs(at.z), 20.0f) << "well off the range";
        }
    }
}

}  // namespace
}  // namespace yc::test
