// Colliders: their world bounds, which body carries them, and bodies that follow
// colliders and objects coming and going.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace yc {
namespace {

using test::MakeObject;

class ColliderTest : public test::PhysicsFixture {};

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(ColliderTest, BoundsFollowScaleRotationAndShape) {
    // Each row gives a shape, a pose and the world bounds expected from them. Extents are half
    // sizes, so a cube of 2 has extents of 1. The sphere row multiplies its default radius of 0.5
    // by the largest scale, 3, and gets 1.5 on each axis, whatever the other two scales are.
    struct Case {
        const char* what;
        std::function<Collider&(GameObject&)> make;
        Vector3 position, euler, scale;
        Vector3 wantCenter, wantExtents;
    } cases[] = {
        {"box: the centre is scaled with the object",
         [](GameObject& o) -> Collider& {
             auto& b = o.AddComponent<BoxCollider>();
             // Scaling turns the centre into {2, 0, 0}, and the object's position lifts it to {2,
             // 1, 0}. The half size of 1 on each axis becomes {2, 3, 1}.
             b.center = {1, 0, 0};
             b.size = {2, 2, 2};
             return b;
         },
         {0, 1, 0},
         {0, 0, 0},
         {2, 3, 1},
         {2, 1, 0},
         {2, 3, 1}},
        {"box turned a quarter about y swaps x and z",
         [](GameObject& o) -> Collider& {
             auto& b = o.AddComponent<BoxCollider>();
             // The half sizes are {1, 0.5, 2}; after the quarter turn, x and z trade places and
             // give {2, 0.5, 1}.
             b.size = {2, 1, 4};
             return b;
         },
         {0, 0, 0},
         {0, 90, 0},
         {1, 1, 1},
         {0, 0, 0},
         {2, 0.5f, 1}},
        {"sphere takes the largest scale",
         [](GameObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); },
         {5, 0, 0},
         {0, 0, 0},
         {1, 3, 2},
         {5, 0, 0},
         {1.5f, 1.5f, 1.5f}},
        {"capsule along x: height end to end",
         [](GameObject& o) -> Collider& {
             auto& c = o.AddComponent<CapsuleCollider>();
             // The height includes the round caps, so the capsule reaches 1.5 to each side.
             // Direction 0 lays it along x, and its default radius of 0.5 gives the other two
             // extents.
             c.height = 3;
             c.direction = 0;
             return c;
         },
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {1.5f, 0.5f, 0.5f}},
        {"a thin disc turned a quarter about z lies flat in y-z",
         [](GameObject& o) -> Collider& {
             auto& c = o.AddComponent<CylinderCollider>();
             // The cylinder stands along y until it is turned. The quarter turn about z puts its
             // half height of 0.05 on x and the radius of 1 on y and z.
             c.radius = 1;
             c.height = 0.1f;
             return c;
         },
         {0, 0, 0},
         {0, 0, 90},
         {1, 1, 1},
         {0, 0, 0},
         {0.05f, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collider* collider = nullptr;
        // Builds a fresh scene for each row. The pose is set before the collider is added, so the
        // shape starts out with its final scale and rotation.
        BuildScene([&](Scene& s) {
            GameObject& o = MakeObject(s, "o", c.position);
            o.transform().SetEulerAngles(c.euler);
            o.transform().SetLocalScale(c.scale);
            collider = &c.make(o);
        });
        const Bounds b = collider->bounds();
        ExpectNear(b.center, c.wantCenter);
        ExpectNear(b.extents, c.wantExtents);
    }
    // The second argument is the full size, so this box reaches from -1 to 1 on each axis.
    const Bounds unit({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(unit.Contains({1, -1, 0})) << "faces are inside";
    EXPECT_FALSE(unit.Contains({1.01f, 0, 0}));
    // The other box spans 1 to 3 on x and shares just the face at 1. Moved to 2.1 it starts at
    // 1.1, which leaves a gap.
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))) << "touching boxes intersect";
    EXPECT_FALSE(unit.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
}

TEST_F(ColliderTest, ABodyCarriesTheCollidersBelowItThatHaveNoBodyOfTheirOwn) {
    Rigidbody *body = nullptr, *inner = nullptr, *off = nullptr;
    Collider *own = nullptr, *child = nullptr, *grandchild = nullptr, *innerChild = nullptr, *alone = nullptr,
             *underOff = nullptr;
    BuildScene([&](Scene& s) {
        // One metre thick with its centre at -0.5, so the top of the ground is at y = 0 and
        // resting heights can be read directly.
        MakeObject(s, "ground", {0, -0.5f, 0}).AddComponent<BoxCollider>().size = {20, 1, 20};
        GameObject& b = MakeObject(s, "body", {0, 3, 0});
        body = &b.AddComponent<Rigidbody>();
        own = &b.AddComponent<SphereCollider>();
        // MakeObject takes world positions even when a parent is given, so the child's 2 against
        // the body's 3 is what puts it one metre lower.
        GameObject& c = MakeObject(s, "child", {0, 2, 0}, &b.transform());
        child = &c.AddComponent<BoxCollider>();  // hangs 1 m below the body's own sphere
        // Two levels below the body, with an object between them that has a collider but no body.
        // The search for a body must go on upwards past it.
        GameObject& g = MakeObject(s, "grandchild", {0, 3.5f, 0}, &c.transform());
        grandchild = &g.AddComponent<SphereCollider>();
        // Has a body of its own inside the outer body's hierarchy, so colliders below it belong to
        // this one and not to the outer one.
        GameObject& i = MakeObject(s, "inner", {3, 3, 0}, &b.transform());
        inner = &i.AddComponent<Rigidbody>();
        innerChild = &MakeObject(s, "innerChild", {3, 3, 0}, &i.transform()).AddComponent<BoxCollider>();
        alone = &MakeObject(s, "alone", {-5, 0.5f, 0}).AddComponent<BoxCollider>();
        GameObject& o = MakeObject(s, "off", {8, 0.5f, 0});
        off = &o.AddComponent<Rigidbody>();
        // With its body disabled, the box counts as a static collider. It starts at rest height on
        // nothing but its own, and the later check shows that it doesn't move.
        off->SetEnabled(false);
        underOff = &o.AddComponent<BoxCollider>();
    });
    EXPECT_EQ(own->attachedRigidbody(), body);
    EXPECT_EQ(child->attachedRigidbody(), body);
    EXPECT_EQ(grandchild->attachedRigidbody(), body);
    EXPECT_EQ(innerChild->attachedRigidbody(), inner) << "the nearest body above wins";
    EXPECT_EQ(alone->attachedRigidbody(), nullptr);
    EXPECT_EQ(underOff->attachedRigidbody(), nullptr) << "a disabled body carries nothing";

    // A fixed step is 0.02 s, so this is 3 s, time for the compound to fall and settle.
    Steps(150);
    // The compound rests on its lowest part: the child box (1 m), whose centre is 1 m below the body.
    EXPECT_NEAR(body->transform().position().y, 1.5f, 0.03f);
    EXPECT_NEAR(off->transform().position().y, 0.5f, 1e-6f) << "a static collider stays put";
}

TEST_F(ColliderTest, BodiesFollowTheirCollidersAndObjectsLeaveTheWorldWhenDeactivated) {
    GameObject* crate = nullptr;
    BoxCollider* box = nullptr;
    BuildScene([&](Scene& s) {
        MakeObject(s, "ground", {0, -0.5f, 0}).AddComponent<BoxCollider>().size = {20, 1, 20};
        crate = &MakeObject(s, "crate", {0, 0.5f, 0});
        box = &crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
    });
    Steps(50);
    // One object for the ground and one for the crate: a collider and the body that carries it
    // count together.
    EXPECT_EQ(PhysicsSystem::Get().objectCount(), 2);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    // With its centre at 0.5, a box 2 m high would reach down to -0.5. It has to be pushed up
    // until its centre is at 1.0.
    box->size = {1, 2, 1};  // grows into the ground: rebuilt and pushed up
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f);

    // Half of the height of 2 is 1 m again, so the crate comes to rest with its centre at 0.5.
    // Changing the transform's scale has to rebuild the shape just as changing the size does.
    crate->transform().SetLocalScale({1, 0.5f, 1});  // scale counts too
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);

    crate->SetActive(false);
    // The count is read after a step, which gives the physics world the chance to take the change
    // in.
    Steps(1);
    EXPECT_EQ(PhysicsSystem::Get().objectCount(), 1);
    // Moved while it is out of the physics world. When it comes back it has to start from this
    // place and not from where it was last simulated.
    crate->transform().SetPosition({0, 5, 0});
    Steps(10);
    // Compared exactly, because nothing should write to the transform of an inactive object.
    EXPECT_EQ(crate->transform().position(), Vector3(0, 5, 0)) << "an inactive object does not fall";
    crate->SetActive(true);
    Steps(1);
    EXPECT_EQ(PhysicsSystem::Get().objectCount(), 2);
    EXPECT_LT(crate->transform().position().y, 5.0f) << "back in the world where it now stands";

    // The body stays enabled and keeps falling, but has nothing left to touch the ground with. Two
    // seconds of fall take it far below the surface.
    box->SetEnabled(false);
    Steps(100);
    EXPECT_LT(crate->transform().position().y, -5.0f) << "without its collider it falls through the ground";
}

TEST_F(ColliderTest, MixedTriggerAndSolidPartsOnOneBodyAreReported) {
    BuildScene([&](Scene& s) {
        GameObject& o = MakeObject(s, "mixed", {0, 0, 0});
        o.AddComponent<Rigidbody>();
        o.AddComponent<BoxCollider>();
        // Both colliders sit on the same object and so share its body, one as a trigger and the
        // other solid. The step that follows runs before the log is searched for the report, which
        // names the object.
        o.AddComponent<SphereCollider>().isTrigger = true;
    });
    Steps(1);
    EXPECT_TRUE(LogContains("'mixed' has trigger and solid colliders on one Rigidbody"));
}

}  // namespace
}  // namespace yc
