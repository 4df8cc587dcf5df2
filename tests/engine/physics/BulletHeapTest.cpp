#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletHeap.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace yc {
namespace {

using test::MakeObject;

class BulletHeapTest : public test::PhysicsFixture {};

// A ball dropped onto the ground, taken away and dropped again: the second time Bullet's bodies, shapes,
// contact and broadphase nodes all come from the blocks the first let go of.
TEST_F(BulletHeapTest, PlayingTheSameAgainTakesNothingFromTheSystemHeapForBullet) {
    if (!BulletHeap::KeepsBlocks()) GTEST_SKIP() << "a sanitizer build hands every block to malloc";
    Scene* scene = nullptr;
    BuildScene([&](Scene& s) {
        scene = &s;
        MakeObject(s, "ground", {0, -0.5f, 0}).AddComponent<BoxCollider>().size = {20, 1, 20};
    });
    auto dropBall = [&] {
        GameObject& ball = MakeObject(*scene, "ball", {0, 2, 0});
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        ball.AddComponent<Rigidbody>();
        Steps(100);  // falls, lands, comes to rest
        EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
        Destroy(ball);
        Steps(1);
    };
    dropBall();
    const long before = BulletHeap::ThisThreadSystemAllocations();
    dropBall();
    dropBall();
    EXPECT_EQ(BulletHeap::ThisThreadSystemAllocations(), before);
}

// Blocks in use never share bytes and keep malloc's alignment; huge ones are not kept.
TEST(BulletHeap, BlocksAreAlignedApartAndHugeOnesGoBackToTheSystem) {
    void* a = BulletHeap::Allocate(40);
    void* b = BulletHeap::Allocate(40);
    std::memset(a, 0xAA, 40);
    std::memset(b, 0x55, 40);
    EXPECT_EQ(static_cast<unsigned char*>(a)[39], 0xAA);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
    BulletHeap::Free(a);
    BulletHeap::Free(b);
    const long before = BulletHeap::ThisThreadSystemAllocations();
    for (int i = 0; i < 2; ++i) BulletHeap::Free(BulletHeap::Allocate(std::size_t{40} << 20));
    EXPECT_EQ(BulletHeap::ThisThreadSystemAllocations(), before + 2);
}

}  // namespace
}  // namespace yc
