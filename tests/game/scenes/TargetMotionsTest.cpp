// The target rig's motions: the four states the time attack and distance modes pick by
// number, each moving the whole rig along its own axes, and a still start.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/shooting/Target.h"
#include "tests/support/ArcadeSceneFixture.h"

namespace yc {
namespace {

class TargetMotionsTest : public test::ArcadeSceneFixture {};

TEST_F(TargetMotionsTest, EachModeMovesTheRigAlongItsAxes) {
    struct Case {
        int mode;
        bool x, y, z;  // which axes the rig travels along
    } cases[] = {{1, false, true, false}, {2, false, false, true}, {3, true, false, false}, {4, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        LoadLevel(1);  // a board level: the rig keeps its modes controller
        Transform& rig = arcade().Animatedtarget->transform();
        const Vector3 rest = rig.position();
        StepGameSeconds(1);
        EXPECT_EQ(rig.position(), rest) << "still until a mode is picked";
        Target& target = *rig.gameObject().GetComponent<Target>();
        target.SetTargetMode(c.mode);
        target.SetTargetSpeed(0.1f);
        Vector3 low = rest, high = rest;
        for (int i = 0; i < 600; ++i) {
            StepFrames(1);
            low = glm::min(low, rig.position());
            high = glm::max(high, rig.position());
        }
        const Vector3 travel = high - low;
        EXPECT_EQ(travel.x > 0.1f, c.x);
        EXPECT_EQ(travel.y > 0.1f, c.y);
        EXPECT_EQ(travel.z > 0.1f, c.z);
        // Far enough to be seen from the bow: the face travels more than its own radius.
        EXPECT_GT(std::max({travel.x, travel.y, travel.z}), layout.targetRadius);
        target.SetTargetMode(5);  // not a mode: the motion goes on
        const Vector3 before = rig.position();
        StepFrames(20);
        EXPECT_NE(rig.position(), before);
    }
}

}  // namespace
}  // namespace yc
