#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkyEnvironment.h"
#include "game/data/GameManager.h"
#include "game/scenes/PlaySceneLooks.h"
#include "game/scenes/TargetMotions.h"
#include "game/shooting/Arrow.h"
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
        float sunk = 0;  // how far it reaches into the ground
    } setUpParts[] = {
        {"LegLeft", true, true},
        {"LegRight", true, true},
        {"LegBack", true, true},
        {"Target_Board", false, false},
        {"Mast", true, true, TargetMotions::kUpDownUnits},  // the pole set-up bobs: its post never lifts off
        {"Foot", true, false},
        {"Frame", true, true},
        {"Base", true, false},
    };
    for (const Part& part : setUpParts) {
        SCOPED_TRACE(part.name);
        const GameObject* object = Named(part.name);
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetComponent<MeshRenderer>(), nullptr);
        const auto [low, high] = WorldHeights(*object);
        if (part.onGround) {
            EXPECT_NEAR(low, -part.sunk, 0.05f);
        }
        if (part.upToBoard) {
            EXPECT_GT(high, centre - radius);
        }
        EXPECT_LT(high, centre + radius + 0.2f * PlaySceneLayout::kUnitsPerMetre);
    }
}

// In the first-person view the camera flies behind a loosed arrow, through the place of the bow: the bow is not
// drawn while it does, and is drawn again once the next arrow is nocked. The side view keeps the bow in sight.
TEST_F(SharedPlayLooksTest, TheBowIsNotDrawnWhileTheFirstPersonCameraChasesTheArrow) {
    const auto bowDrawn = [] {
        const Shooter& shooter = *Shooter::shooterr;
        std::vector<MeshRenderer*> looks;
        shooter.Bow->GetComponentsInChildren<MeshRenderer>(looks);
        std::erase_if(looks, [](const MeshRenderer* r) { return r->GetComponentInParent<Arrow>() != nullptr; });
        EXPECT_FALSE(looks.empty());
        int drawn = shooter.BowString->enabled() ? 1 : 0;
        for (const MeshRenderer* r : looks) drawn += r->enabled() ? 1 : 0;
        return drawn == 0 ? 0 : drawn == static_cast<int>(looks.size()) + 1 ? 1 : -1;  // none, all, some
    };
    for (const bool sideView : {false, true}) {
        SCOPED_TRACE(sideView ? "side view" : "first-person view");
        LoadPlayScene();
        StartPlayAndNock();
        if (sideView) UseThirdPersonView();
        EXPECT_EQ(bowDrawn(), 1);
        ShootDrag({-0.2f, 0.05f});
        StepFrames(3);
        const GameObject& flying = *Shooter::shooterr->currentArrow;
        EXPECT_EQ(bowDrawn(), sideView ? 1 : 0);
        EXPECT_TRUE(flying.transform().Find("Body/ArrowModel1")->gameObject().GetComponent<MeshRenderer>()->enabled())
            << "the arrow itself is drawn";
        ASSERT_TRUE(RunUntilOutcome());
        StartPlayAndNock();
        StepFrames(1);
        EXPECT_EQ(bowDrawn(), 1);
    }
}

// Seen from the bow, what shows of an arrow that scored must be over the ring it scored: the arrow (and
// the copy it leaves) is drawn square to the face with a short stub in front, its tip where it struck.
TEST_F(SharedPlayLooksTest, AnArrowThatScoredShowsOverTheRingItScored) {
    for (int ring : {10, 4}) {
        SCOPED_TRACE(ring);
        const Vector2 drag = AimAt(RingHeight(ring));
        GameManager::Instance().isArrowStay = true;
        ShootDrag(drag);
        ASSERT_TRUE(RunUntilOutcome());
        StepFrames(2);
        ASSERT_EQ(events.scores.size(), 1u);
        ASSERT_EQ(events.scores[0], ring);
        const float faceFront = layout.targetPosition.x + PlaySceneLayout::kRingBaseX;
        GameObject& flown = *Shooter::shooterr->currentArrow;
        const GameObject* dummy = Named("DummyArrow");
        ASSERT_NE(dummy, nullptr);
        for (const Transform* drawn : {flown.transform().Find("Body"), dummy->transform().Find("Shaft")}) {
            ASSERT_NE(drawn, nullptr);
            SCOPED_TRACE(drawn->gameObject().name());
            EXPECT_LT(glm::length(drawn->forward() - Vector3(-1, 0, 0)), 1e-3f) << "square to the face";
            const Vector3 tip = drawn->TransformPoint({0, 0, 0.5f}), nock = drawn->TransformPoint({0, 0, -0.5f});
            EXPECT_NEAR(nock.x - faceFront, 0.3f, 0.1f) << "a short stub in front of the face";
            // Seen end on, a shaft of true thickness is a speck on the rings.
            EXPECT_GT(drawn->lossyScale().x, 1.5f) << "drawn thick enough to stand out";
            const float fromCentre =
                glm::length(Vector2(tip.y, tip.z) - Vector2(layout.targetPosition.y, layout.targetPosition.z));
            const float ringWidth = layout.targetRadius / 10.0f;
            EXPECT_GT(fromCentre, ringWidth * static_cast<float>(10 - ring) - 0.03f);
            EXPECT_LT(fromCentre, ringWidth * static_cast<float>(11 - ring) + 0.03f);
            // The fletching, at the back, covers no more than the tip's place on the face.
            EXPECT_LT(glm::length(Vector2(nock.y, nock.z) - Vector2(tip.y, tip.z)), 0.01f);
        }
        // A pooled arrow used again is drawn as it flies.
        StepGameSeconds(2);
        ASSERT_FALSE(flown.activeSelf()) << "back in the pool";
        flown.SetActive(true);
        EXPECT_LT(glm::length(flown.transform().Find("Body")->localPosition()), 1e-5f);
        EXPECT_LT(glm::length(flown.transform().Find("Body")->localScale() - Vector3(1, 1, 1)), 1e-5f);
    }
}

}  // namespace
}  // namespace yc::test
