/*
 * Pins down the rotation convention and the parent-child arithmetic of transforms. The Euler tests
 * need no scene and work on plain quaternions in degrees. The transform tests build small
 * hierarchies and read poses straight after each change, without stepping a frame, so world
 * positions have to be up to date at once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace yc {
namespace {

// Compares each component by itself, so a failure names the axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(EulerTest, ConventionMatchesTheGame) {
    ExpectNear(Euler(0, -90, 0) * kForward, {-1, 0, 0});  // forward turns to -x
    ExpectNear(Euler(0, 0, 90) * kRight, {0, 1, 0});
    // A positive turn about x tips forward downwards, so looking up takes a negative angle.
    ExpectNear(Euler(90, 0, 0) * kForward, {0, -1, 0});
    // Z first, then X, then Y.
    ExpectNear(Euler(30, 40, 50) * kRight,
               glm::angleAxis(glm::radians(40.f), kUp) * (glm::angleAxis(glm::radians(30.f), kRight) *
                                                          (glm::angleAxis(glm::radians(50.f), kForward) * kRight)));
}

TEST(EulerTest, AnglesRoundTrip) {
    // Includes half turns, angles above 180 and turns about several axes together.
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 180, 0}, {350, 90.5f, 12}, {0, 0, 270}, {45, 300, 200}};
    for (const Vector3& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        const Quaternion q = Euler(c);
        const Quaternion back = Euler(EulerAngles(q));
        // The rotations are compared and not the angles, because different angle triples can
        // describe the same rotation. The absolute value is needed because q and -q are the same
        // rotation, with a dot product of -1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
}

class TransformTest : public test::EngineFixture {};

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    GameObject *a = nullptr, *b = nullptr;
    BuildScene([&](Scene& s) {
        a = &s.CreateGameObject("a");
        b = &s.CreateGameObject("b");
    });
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetEulerAngles({0, 90, 0});
    b->transform().SetPosition({5, 0, 0});
    // By default the world pose is kept: b stays at x = 5 although its new parent is moved and
    // turned.
    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {5, 0, 0});
    // The parent moves by 1 along world x, so the child goes from 5 to 6. The parent's quarter
    // turn must not bend that shift.
    a->transform().SetPosition({2, 2, 3});
    ExpectNear(b->transform().position(), {6, 0, 0});
    b->transform().SetParent(nullptr);
    ExpectNear(b->transform().position(), {6, 0, 0});
    // With false the local values are kept instead. As a root, b had local position {6, 0, 0}; it
    // keeps those numbers and its world position changes.
    b->transform().SetParent(&a->transform(), false);
    ExpectNear(b->transform().localPosition(), {6, 0, 0});
}

TEST_F(TransformTest, FindsChildrenByPath) {
    GameObject* root = nullptr;
    BuildScene([&](Scene& s) {
        root = &s.CreateGameObject("root");
        GameObject& a = s.CreateGameObject("a");
        a.transform().SetParent(&root->transform());
        s.CreateGameObject("b").transform().SetParent(&a.transform());
    });
    ASSERT_NE(root->transform().Find("a/b"), nullptr);
    EXPECT_EQ(root->transform().Find("a/b")->name(), "b");
    // Each part of a path names a direct child, so a grandchild isn't found by its bare name.
    EXPECT_EQ(root->transform().Find("b"), nullptr);
}

}  // namespace
}  // namespace yc
