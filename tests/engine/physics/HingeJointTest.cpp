// Hinge springs as the bow uses them: a kinematic bow, limbs on dynamic bodies without
// gravity, springs of 1000 with dampers from 0 to 40.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace yc {
namespace {

using test::MakeObject;

// MakeBow fills the three pointers, and they hold for the scene it built. After another reset or
// build they must be filled again before use.
class HingeJointTest : public test::PhysicsFixture {
protected:
    // A bow at `at` with one limb standing up from it, hinged at its foot about z.
    void MakeBow(const Vector3& at, float limbMass, float damper, float target) {
        BuildScene([&](Scene& s) {
            GameObject& b = MakeObject(s, "bow", at);
            bow_ = &b.AddComponent<Rigidbody>();
            // Physics doesn't push a kinematic body, so the bow stays put unless a test moves its
            // transform.
            bow_->SetIsKinematic(true);
            GameObject& l = MakeObject(s, "limb", at + Vector3(0, 0.5f, 0), &b.transform());
            l.AddComponent<BoxCollider>().size = {0.1f, 1.0f, 0.1f};
            limb_ = &l.AddComponent<Rigidbody>();
            limb_->mass = limbMass;
            limb_->useGravity = false;
            joint_ = &l.AddComponent<HingeJoint>();
            joint_->connectedBody = bow_;
            // In the limb's own space: half a metre below its centre is its foot, which lies
            // exactly at the bow's position.
            joint_->anchor = {0, -0.5f, 0};
            joint_->axis = {0, 0, 1};
            joint_->useSpring = true;
            joint_->spring = {1000.0f, damper, target};
        });
    }
    // Where the limb's centre stands when bent by `degrees` on a bow at rest at `at`.
    static Vector3 BentCentre(const Vector3& at, float degrees) {
        // Turns the line from foot to centre about z. At 30 degrees the offset {0, 0.5, 0} becomes
        // about {-0.25, 0.433, 0}, so a positive bend leans towards -x.
        return at + glm::angleAxis(degrees * Mathf::Deg2Rad, kForward) * Vector3(0, 0.5f, 0);
    }

    Rigidbody* bow_ = nullptr;
    Rigidbody* limb_ = nullptr;
    HingeJoint* joint_ = nullptr;
};

TEST_F(HingeJointTest, SpringSettlesAtItsTarget) {
    struct Case {
        // The rows vary mass and damper while the spring stays at 1000, so that both strongly and
        // weakly damped limbs have to reach the target in the given time.
        float mass, damper, seconds;
    } cases[] = {{0.2f, 40, 2}, {1.0f, 40, 2}, {0.5f, 10, 2}, {0.5f, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " damper " << c.damper);
        // All the cases run inside one test, so SetUp doesn't clear the world between them.
        World::Get().Reset();
        MakeBow({0, 0, 0}, c.mass, c.damper, 0.0f);
        // With a target of 0 the limb must stay as it was built. This fixes the zero of the angle
        // before the bend is measured.
        Steps(5);
        EXPECT_NEAR(joint_->angle(), 0.0f, 0.01f) << "the pose the joint was made in is its rest";
        joint_->spring.targetPosition = 30.0f;  // bending wakes the limb
        // Fifty steps make a second, so 2 s are 100 steps.
        Steps(static_cast<int>(c.seconds * 50));
        EXPECT_NEAR(joint_->angle(), 30.0f, 0.5f);
        const Vector3 centre = limb_->transform().position();
        const Vector3 want = BentCentre({0, 0, 0}, 30.0f);
        // The angle alone could be right with the sign reversed or the hinge adrift. Comparing the
        // centre's position checks the direction and the anchor as well.
        EXPECT_NEAR(glm::distance(centre, want), 0.0f, 0.01f) << "positive turns as Transform::Rotate about the axis";
    }
}

TEST_F(HingeJointTest, UndampedSpringStaysBounded) {
    MakeBow({0, 0, 0}, 0.5f, 0.0f, 0.0f);
    Steps(2);
    // The limb is at rest at 0 when the target jumps to 20. Without damping it should swing
    // between about 0 and 40, and the limits below allow one degree more on each side.
    joint_->spring.targetPosition = 20.0f;
    // Both start far outside any expected angle, so the first reading replaces them.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        const float a = joint_->angle();
        // Checked on each step because a NaN would slip through min and max, which keep their
        // first argument when a comparison fails.
        ASSERT_TRUE(std::isfinite(a));
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
    }
    EXPECT_GT(lowest, -1.0f) << "it swings about the target, never beyond twice the bend";
    EXPECT_LT(highest, 41.0f);
    EXPECT_GT(highest, 20.0f) << "with no damper it overshoots";
    // The hinge is at the origin and the limb's centre is 0.5 m from it, which leaves 1 cm for the
    // joint to stretch.
    EXPECT_LT(glm::distance(limb_->transform().position(), Vector3(0)), 0.51f) << "the foot stays on the anchor";
}

TEST_F(HingeJointTest, MovingTheKinematicBowDragsTheLimbAlong) {
    MakeBow({0, 1, 0}, 0.5f, 40.0f, 15.0f);
    Steps(150);
    ASSERT_NEAR(joint_->angle(), 15.0f, 0.5f);
    // A sleeping limb is the hard case: moving the bow has to wake it, or it would be left behind.
    ASSERT_TRUE(limb_->IsSleeping()) << "at rest before the bow moves";
    GameObject& bow = bow_->gameObject();
    for (int i = 0; i < 50; ++i) {
        // Fifty moves of 0.04 m take the bow 2 m along x, from {0, 1, 0} to {2, 1, 0}. Each is
        // followed by a step, so the bow travels gradually and doesn't jump.
        bow.transform().Translate({0.04f, 0, 0}, Space::World);
        Steps(1);
    }
    Steps(20);
    EXPECT_NEAR(joint_->angle(), 15.0f, 0.5f);
    EXPECT_NEAR(glm::distance(limb_->transform().position(), BentCentre({2, 1, 0}, 15.0f)), 0.0f, 0.02f);

    // Detached from the bow object, the limb is held by the joint alone.
    limb_->transform().SetParent(nullptr, true);
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        // The limb is no longer a child, so its transform doesn't inherit this motion. The bow
        // rises 1 m in all and ends at {2, 2, 0}.
        bow.transform().Translate({0, 0.02f, 0}, Space::World);
        Steps(1);
    }
    Steps(30);
    EXPECT_NEAR(glm::distance(limb_->transform().position(), BentCentre({2, 2, 0}, 15.0f)), 0.0f, 0.02f);

    // With the bow gone the joint holds the limb's foot to the world where it stands.
    const Vector3 foot = limb_->transform().TransformPoint(joint_->anchor);
    // The limb was taken out of the bow's hierarchy earlier, so it survives this. The bow goes at
    // the end of the frame, after which connectedBody reads as empty.
    Destroy(bow);
    Steps(30);
    EXPECT_FALSE(joint_->connectedBody);
    EXPECT_NEAR(glm::distance(limb_->transform().TransformPoint(joint_->anchor), foot), 0.0f, 0.01f);
}

TEST_F(HingeJointTest, JointToTheWorldHoldsWhereItWasMade) {
    BuildScene([&](Scene& s) {
        GameObject& door = MakeObject(s, "door", {0, 0, 0});
        door.AddComponent<BoxCollider>().size = {1, 2, 0.1f};
        limb_ = &door.AddComponent<Rigidbody>();
        // No connectedBody is set, which ties the hinge to the world. The anchor is the middle of
        // the door's edge at x = -0.5, and the axis runs upright through it.
        joint_ = &door.AddComponent<HingeJoint>();
        joint_->anchor = {-0.5f, 0, 0};
        joint_->axis = {0, 1, 0};
    });
    limb_->useGravity = false;
    limb_->AddForce({0, 0, 2}, ForceMode::Impulse);  // push the free edge
    Steps(20);
    // Takes the absolute value, so the check asks for a real swing without fixing its direction.
    EXPECT_GT(std::abs(joint_->angle()), 5.0f) << "it swings about its hinge";
    // The door was built at the origin without rotation, so the anchor's local and world
    // coordinates were equal at the start. However far the door has turned, the point should still
    // be there.
    const Vector3 hinge = limb_->transform().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(glm::distance(hinge, Vector3(-0.5f, 0, 0)), 0.0f, 0.01f) << "the hinge line stays put";
}

}  // namespace
}  // namespace yc
