#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkyEnvironment.h"
#include "game/scenes/PlaySceneLooks.h"
#include "game/shooting/Shooter.h"
#include "tests/support/ArcadeSceneFixture.h"

namespace yc::test {
namespace {

GameObject* Named(std::string_view name) {
    for (const auto& o : World::Get().activeScene().objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

const MeshRenderer* LooksOf(std::string_view name) {
    const GameObject* object = Named(name);
    return object ? object->GetComponent<MeshRenderer>() : nullptr;
}

// The lowest and highest world height of what a part shows.
std::pair<float, float> WorldHeights(const GameObject& part) {
    const Matrix4 world = part.transform().localToWorldMatrix();
    float low = std::numeric_limits<float>::max(), high = -low;
    for (const Vector3& p : part.GetComponent<MeshRenderer>()->mesh->positions) {
        const float y = Vector3(world * Vector4(p, 1)).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return {low, high};
}

using SharedPlayLooksTest = PlaySceneFixture;
using LevelModeLooksTest = ArcadeSceneFixture;

TEST_F(SharedPlayLooksTest, TheSharedPlaySceneIsDressedByItsObjectsNames) {
    LoadPlayScene();
    StartPlayAndNock();
    // The equipped bow (1) is the one shown, limbs and all.
    for (const char* name : {"BowModel1", "BowModel1Top", "BowModel1Bottom", "BowStringStart", "BowStringEnd", "Face",
                             "Boss", "Pole", "Field", "Trees", "Fence", "HayBales"}) {
        SCOPED_TRACE(name);
        const MeshRenderer* looks = LooksOf(name);
        ASSERT_NE(looks, nullptr);
        EXPECT_TRUE(looks->gameObject().activeInHierarchy());
        EXPECT_TRUE(looks->mesh && !looks->mesh->Empty());
    }
    EXPECT_NE(SkyEnvironment::Active(), nullptr);
    // Arrows come from the template at run time; each brings its mesh and its trail.
    const GameObject& arrow = *Shooter::shooterr->currentArrow;
    EXPECT_TRUE(arrow.transform().Find("Body/ArrowModel1")->gameObject().activeInHierarchy());
    EXPECT_NE(arrow.transform().Find("Particle")->gameObject().GetComponent<ParticleEmitter>(), nullptr);
    EXPECT_FALSE(LogContains("looks:"));
}

TEST_F(LevelModeLooksTest, EveryLevelModeSetUpStandsOnTheGroundAndHoldsTheBoard) {
    LoadLevel(1);
    EXPECT_FALSE(LogContains("looks:")) << "a set-up part was not found by its name";
    EXPECT_EQ(LooksOf("Pole"), nullptr) << "the set-ups hold the board; no extra pole";
    const float centre = layout.targetPosition.y, radius = layout.targetRadius;
    struct Part {
        const char* name;
        bool onGround, upToBoard;
    } setUpParts[] = {
        {"LegLeft", true, true}, {"LegRight", true, true}, {"LegBack", true, true}, {"Target_Board", false, false},
        {"Mast", true, true},    {"Foot", true, false},    {"Frame", true, true},   {"Base", true, false},
    };
    for (const Part& part : setUpParts) {
        SCOPED_TRACE(part.name);
        const GameObject* object = Named(part.name);
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetComponent<MeshRenderer>(), nullptr);
        const auto [low, high] = WorldHeights(*object);
        if (part.onGround) {
            EXPECT_NEAR(low, 0.0f, 0.05f);
        }
        if (part.upToBoard) {
            EXPECT_GT(high, centre - radius);
        }
        EXPECT_LT(high, centre + radius + 0.3f);
    }
}

}  // namespace
}  // namespace yc::test
