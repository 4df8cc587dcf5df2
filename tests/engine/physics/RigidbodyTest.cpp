// How bodies move: gravity, forces in world and own axes, the kinematic switch,
// sleeping, and repeatable results.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace yc {
namespace {

using test::MakeObject;

class RigidbodyTest : public test::PhysicsFixture {
protected:
    // The collider goes on before the Rigidbody, and the returned reference is what the tests keep
    // as a pointer to step and read the ball after the scene is built.
    Rigidbody& MakeBall(Scene& s, const std::string& name, const Vector3& position, float mass = 1.0f) {
        GameObject& o = MakeObject(s, name, position);
        o.AddComponent<SphereCollider>().radius = 0.5f;
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.mass = mass;
        return rb;
    }
    BoxCollider& MakeGround(Scene& s) {
        // Top face at y = 0.
        BoxCollider& box = MakeObject(s, "ground", {0, -0.5f, 0}).AddComponent<BoxCollider>();
        // The box is centred on its object, so the centre at -0.5 plus half the height of 1 puts
        // the top at 0.
        box.size = {20, 1, 20};
        return box;
    }
};

// The two balls are 10 m apart and never meet. The floating one is the control: without gravity
// its velocity and position must stay exactly as built.
TEST_F(RigidbodyTest, FreeFallFollowsGravityAndItsSettings) {
    Rigidbody *falling = nullptr, *floating = nullptr;
    BuildScene([&](Scene& s) {
        falling = &MakeBall(s, "falling", {0, 100, 0});
        floating = &MakeBall(s, "floating", {10, 100, 0});
        floating->useGravity = false;
    });
    Steps(50);  // one second
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f) << "v = g t";
    // Steps that move the body by its already updated velocity fall a little further than the
    // formula: 9.81 * 0.0004 * (50 * 51 / 2) = 5.003 m instead of 4.905 m. The tolerance of 0.1
    // covers that difference of 0.098, but a longer fall would need more.
    EXPECT_NEAR(falling->transform().position().y, 100.0f - 0.5f * 9.81f, 0.1f) << "y = y0 - g t^2 / 2";
    EXPECT_EQ(floating->velocity(), Vector3(0.0f));
    EXPECT_EQ(floating->transform().position(), Vector3(10, 100, 0));

    // The new vector replaces gravity as a whole, so the downward pull ends too. In 25 steps of
    // 0.02 s the ball gains 2 * 0.5 = 1 m/s along x and keeps the fall speed it had.
    Physics::SetGravity({2, 0, 0});
    const Vector3 before = falling->velocity();
    Steps(25);
    EXPECT_NEAR(falling->velocity().x - before.x, 1.0f, 1e-4f);
    EXPECT_NEAR(falling->velocity().y, before.y, 1e-4f);
}

// The wanted values are in world axes, also for the relative cases. With the mass of 2 kg an
// impulse of 10 gives 10 / 2 = 5 m/s. The angular impulse of -0.2 about the body's own z gives
// -0.2 / (1/3) = -0.6 rad/s there, which is +0.6 about world x.
TEST_F(RigidbodyTest, ForcesChangeVelocityByTheirMode) {
    struct Case {
        const char* what;
        Vector3 euler;  // the body's rotation
        bool relative;
        bool torque;
        ForceMode mode;
        Vector3 push;
        Vector3 wantVelocity;  // linear or angular, after one step of 0.02 s
    } cases[] = {
        {"impulse / mass", {0, 0, 0}, false, false, ForceMode::Impulse, {10, 0, 0}, {5, 0, 0}},
        {"velocity change ignores mass", {0, 0, 0}, false, false, ForceMode::VelocityChange, {10, 0, 0}, {10, 0, 0}},
        {"force over one step", {0, 0, 0}, false, false, ForceMode::Force, {10, 0, 0}, {0.1f, 0, 0}},
        {"acceleration over one step", {0, 0, 0}, false, false, ForceMode::Acceleration, {10, 0, 0}, {0.2f, 0, 0}},
        // Forward (+z) of a body turned by (0, -90, 0) points to -x.
        {"relative impulse in own axes", {0, -90, 0}, true, false, ForceMode::Impulse, {0, 0, 10}, {-5, 0, 0}},
        // A 1 m ball spins like a 1 m cube: I = m (1 + 1) / 12 = 1/3 kg m^2 for 2 kg; own z is world -x.
        {"relative angular impulse", {0, -90, 0}, true, true, ForceMode::Impulse, {0, 0, -0.2f}, {0.6f, 0, 0}},
        {"angular velocity change", {0, 0, 0}, false, true, ForceMode::VelocityChange, {0, 3, 0}, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case keeps the previous ball from sharing the origin with the new
        // one.
        World::Get().Reset();
        Rigidbody* rb = nullptr;
        BuildScene([&](Scene& s) {
            rb = &MakeBall(s, "ball", {0, 0, 0}, 2.0f);
            // Gravity and angular drag are switched off so that the push alone decides the
            // velocity; either would change it within the measured step by more than the tolerance
            // allows.
            rb->useGravity = false;
            rb->angularDrag = 0.0f;
            rb->transform().SetEulerAngles(c.euler);
        });
        Steps(1);
        if (c.torque)
            c.relative ? rb->AddRelativeTorque(c.push, c.mode) : rb->AddTorque(c.push, c.mode);
        else
            c.relative ? rb->AddRelativeForce(c.push, c.mode) : rb->AddForce(c.push, c.mode);
        // The push acts for exactly this one step, which is what separates the modes: Force gives
        // 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2, while the other two do not depend
        // on the step's length.
        Steps(1);
        const Vector3 got = c.torque ? rb->angularVelocity() : rb->velocity();
        EXPECT_NEAR(got.x, c.wantVelocity.x, 1e-4f);
        EXPECT_NEAR(got.y, c.wantVelocity.y, 1e-4f);
        EXPECT_NEAR(got.z, c.wantVelocity.z, 1e-4f);
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndSleepsWhenUnmoved) {
    Rigidbody *paddle = nullptr, *ball = nullptr;
    BuildScene([&](Scene& s) {
        // Here the body comes before its collider, the reverse of MakeBall, so the shape has to
        // reach a body that already exists.
        paddle = &MakeObject(s, "paddle", {0, 0, 0}).AddComponent<Rigidbody>();
        paddle->gameObject().AddComponent<BoxCollider>().size = {0.2f, 2, 2};
        paddle->SetIsKinematic(true);
        ball = &MakeBall(s, "ball", {1, 0, 0});
        ball->useGravity = false;
    });
    EXPECT_TRUE(paddle->IsSleeping()) << "just made kinematic, nothing has moved it";
    Steps(3);
    EXPECT_TRUE(paddle->IsSleeping());

    // Sweep the paddle into the ball: Bullet sees the paddle's motion and the ball is pushed.
    for (int i = 0; i < 25; ++i) {
        // 0.05 m in a step of 0.02 s is 2.5 m/s. The paddle's front face starts at x = 0.1 and the
        // ball's near side at 0.5, so they meet after about eight of the 25 moves.
        paddle->transform().Translate({0.05f, 0, 0});
        Steps(1);
        EXPECT_FALSE(paddle->IsSleeping()) << "moved during the last step";
    }
    EXPECT_NEAR(paddle->transform().position().x, 1.25f, 1e-4f) << "the body never writes a kinematic transform";
    EXPECT_GT(ball->velocity().x, 1.0f) << "pushed along by the moving paddle";
    // The paddle's face ends at 1.35, so a ball of radius 0.5 pushed ahead of it has its centre at
    // about 1.85 or beyond.
    EXPECT_GT(ball->transform().position().x, 1.5f);

    Steps(1);
    EXPECT_TRUE(paddle->IsSleeping()) << "unmoved for a whole step";
}

TEST_F(RigidbodyTest, KinematicSwitchKeepsThePoseAndStartsFromRest) {
    Rigidbody* rb = nullptr;
    BuildScene([&](Scene& s) { rb = &MakeBall(s, "arrow", {0, 50, 0}); });
    Steps(20);
    // After 0.4 s the fall speed is about 3.9 m/s. Without real speed here, the zero velocity
    // expected after the switch would prove nothing.
    ASSERT_LT(rb->velocity().y, -3.0f);

    rb->SetIsKinematic(true);
    const Vector3 stoppedAt = rb->transform().position();
    EXPECT_EQ(rb->velocity(), Vector3(0.0f));
    EXPECT_TRUE(rb->IsSleeping()) << "an arrow stopped where it hit reads asleep at once";
    Steps(10);
    // Compared exactly: ten steps may not move a kinematic body by even a rounding error.
    EXPECT_EQ(rb->transform().position(), stoppedAt);
    EXPECT_TRUE(rb->IsSleeping());

    rb->SetIsKinematic(false);
    // Read before any step, so the old fall speed must be gone for good and not merely hidden
    // while the body was kinematic.
    EXPECT_EQ(rb->velocity(), Vector3(0.0f));
    EXPECT_FALSE(rb->IsSleeping());
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-5f) << "dynamic again from rest";
    EXPECT_LT(rb->transform().position().y, stoppedAt.y);
}

TEST_F(RigidbodyTest, ShotFromAKinematicParentFliesFromWhereItWas) {
    // As the bow nocks an arrow: kinematic under a parent, then dynamic with an impulse and unparented.
    Rigidbody* arrow = nullptr;
    GameObject* bow = nullptr;
    BuildScene([&](Scene& s) {
        bow = &MakeObject(s, "bow", {3, 1, 0});
        bow->transform().SetEulerAngles({0, -180, 0});
        arrow = &MakeBall(s, "arrow", {0, 0, 0});
        // With false the arrow's (0, 0, 0) counts as an offset from the bow. Keeping the world
        // pose instead would leave it 3 m to the side, and it could not be at (5, 2, 0) once the
        // bow has moved.
        arrow->transform().SetParent(&bow->transform(), false);
        // These are world angles, set after the parent for that reason. Added to the bow's -180
        // they would make -270, and forward would point to +x instead of -x.
        arrow->transform().SetEulerAngles({0, -90, 0});
        arrow->SetIsKinematic(true);
        arrow->useGravity = false;
    });
    Steps(2);
    // Only the parent moves; the body has to pick up its new place through the hierarchy.
    bow->transform().SetPosition({5, 2, 0});
    Steps(1);
    EXPECT_EQ(arrow->transform().position(), Vector3(5, 2, 0));
    arrow->SetIsKinematic(false);
    arrow->AddRelativeForce({0, 0, 10}, ForceMode::Impulse);
    // Unparenting comes last and keeps the world pose, so the change of parent may lose neither
    // the impulse just given nor the place of release.
    arrow->transform().SetParent(nullptr, true);
    Steps(1);
    EXPECT_NEAR(arrow->velocity().x, -10.0f, 1e-4f) << "forward of the nocked arrow is -x";
    // One step at 10 m/s covers 0.2 m: from the bow's new place the arrow reaches 4.8, from the
    // old one it would be at 2.8.
    EXPECT_NEAR(arrow->transform().position().x, 5.0f - 10.0f * 0.02f, 1e-4f) << "from the bow, not the old pose";
    EXPECT_NEAR(arrow->transform().position().y, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DroppedBoxComesToRestOnTheGroundAndSleeps) {
    Rigidbody* box = nullptr;
    BuildScene([&](Scene& s) {
        MakeGround(s);
        GameObject& o = MakeObject(s, "crate", {0, 1.5f, 0});
        o.AddComponent<BoxCollider>();
        box = &o.AddComponent<Rigidbody>();
    });
    // The crate has 1 m to fall, which takes about 0.45 s or 23 steps, so after ten it is still in
    // the air.
    Steps(10);
    EXPECT_FALSE(box->IsSleeping()) << "still falling";
    int sleptAfter = -1;
    // Stops at the first step that finds the box asleep and counts the ten steps already made.
    // Running to 150, past the limit of 100, tells a box that sleeps late from one that never
    // does.
    for (int step = 10; step < 150 && sleptAfter < 0; ++step) {
        Steps(1);
        if (box->IsSleeping()) sleptAfter = step + 1;
    }
    ASSERT_GT(sleptAfter, 0) << "never fell asleep";
    EXPECT_LE(sleptAfter, 100) << "asleep within 2 s of the drop";
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f) << "resting on the ground's top face";
    EXPECT_EQ(box->velocity(), Vector3(0.0f));

    box->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(box->IsSleeping()) << "a push wakes it";
    Steps(1);
    // 5 m/s for one step lifts the box by about 0.1 m, less 0.004 for gravity, to roughly 0.596.
    // The bound of 0.55 lies above the resting height with its tolerance, so only a real move
    // passes.
    EXPECT_GT(box->transform().position().y, 0.55f);
}

TEST_F(RigidbodyTest, DragSlowsABody) {
    Rigidbody* rb = nullptr;
    BuildScene([&](Scene& s) {
        rb = &MakeBall(s, "ball", {0, 0, 0});
        rb->useGravity = false;
        rb->drag = 1.0f;
    });
    rb->SetVelocity({10, 0, 0});
    Steps(1);
    // The loss is linear in the step: 10 * 0.98 = 9.8. An exponential decay would give 9.802,
    // which this tolerance rejects.
    EXPECT_NEAR(rb->velocity().x, 10.0f * (1.0f - 1.0f * 0.02f), 1e-4f) << "loses drag * step of itself";
}

// A throw into a small pile: contacts, rotation and a trigger body, run twice.
std::vector<Vector3> ThrowIntoAPile(test::PhysicsFixture& fixture, const std::function<void(int)>& steps) {
    // The order matters: crates are 0 to 3, the ball is 4 and the arrow 5, and the pushes below
    // pick them by index.
    std::vector<Rigidbody*> bodies;
    World::Get().LoadSceneNow("pile", 0, [&](Scene& s) {
        MakeObject(s, "ground", {0, -0.5f, 0}).AddComponent<BoxCollider>().size = {20, 1, 20};
        for (int i = 0; i < 4; ++i) {
            // Each crate starts 1.05 m above the last, slightly shifted and turned, so the pile
            // settles through uneven contacts that would show any difference in solving order.
            GameObject& o = MakeObject(s, "crate" + std::to_string(i), {0.1f * i, 0.5f + 1.05f * i, 0.05f * i});
            o.transform().SetEulerAngles({0, 17.0f * i, 3.0f * i});
            o.AddComponent<BoxCollider>();
            bodies.push_back(&o.AddComponent<Rigidbody>());
        }
        GameObject& ball = MakeObject(s, "ball", {-6, 2, 0});
        ball.AddComponent<SphereCollider>().radius = 0.3f;
        Rigidbody& rb = ball.AddComponent<Rigidbody>();
        rb.mass = 3.0f;
        // The impulse of 40 on 3 kg gives about 13 m/s, or 0.27 m a step, nearly the ball's own
        // radius.
        rb.collisionDetectionMode = CollisionDetectionMode::Continuous;
        bodies.push_back(&rb);
        GameObject& arrow = MakeObject(s, "arrow", {-6, 3, 1});
        SphereCollider& tip = arrow.AddComponent<SphereCollider>();
        tip.radius = 0.05f;
        tip.isTrigger = true;
        Rigidbody& arb = arrow.AddComponent<Rigidbody>();
        arb.collisionDetectionMode = CollisionDetectionMode::Continuous;
        bodies.push_back(&arb);
    });
    (void)fixture;
    steps(1);
    bodies[4]->AddForce({40, 10, 0}, ForceMode::Impulse);
    bodies[5]->AddRelativeForce({30, 4, 0}, ForceMode::Impulse);
    bodies[5]->AddRelativeTorque({0, 0, -0.01f}, ForceMode::Impulse);
    steps(150);
    std::vector<Vector3> out;
    // Each body adds three vectors, so the six bodies give 18 to compare.
    for (Rigidbody* rb : bodies) {
        out.push_back(rb->transform().position());
        out.push_back(rb->velocity());
        out.push_back(EulerAngles(rb->transform().rotation()));
    }
    return out;
}

TEST_F(RigidbodyTest, TheSameThrowTwiceGivesBitIdenticalResults) {
    const auto steps = [this](int n) { Steps(n); };
    const std::vector<Vector3> first = ThrowIntoAPile(*this, steps);
    const std::vector<Vector3> reloaded = ThrowIntoAPile(*this, steps);  // the scene loaded over itself
    World::Get().Reset();
    const std::vector<Vector3> afterReset = ThrowIntoAPile(*this, steps);
    ASSERT_EQ(first.size(), reloaded.size());
    // Comparing bytes is stricter than ==, which would let 0 and -0 pass as equal. It reads as
    // many elements from the second vector as the first holds, hence the size check before it.
    EXPECT_EQ(std::memcmp(first.data(), reloaded.data(), first.size() * sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(first.data(), afterReset.data(), first.size() * sizeof(Vector3)), 0);
    EXPECT_NE(first[0], Vector3(0, 0.5f, 0)) << "the ball reached the pile";
}

}  // namespace
}  // namespace yc
