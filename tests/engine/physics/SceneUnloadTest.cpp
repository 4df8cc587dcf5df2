// Objects destroyed with their scene leave the physics world, even when something switches
// them on again after their goodbye calls while the scene goes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace yc {
namespace {

using test::MakeObject;

// Hides and shows its own object again when switched off, as a part linked to a model may.
class ShowsItselfAgain : public Behaviour {
public:
    void OnDisable() override {
        gameObject().SetActive(false);
        gameObject().SetActive(true);
    }
};

// A swinging limb (a body with its collider) and a static block, both under `holder`.
void AddBodyAndBlock(Scene& s, Transform* holder) {
    GameObject& limb = MakeObject(s, "limb", {0, 1, 0}, holder);
    limb.AddComponent<BoxCollider>();
    limb.AddComponent<Rigidbody>().useGravity = false;
    MakeObject(s, "block", {3, 0, 0}, holder).AddComponent<BoxCollider>();
}

class SceneUnloadTest : public test::PhysicsFixture {};

TEST_F(SceneUnloadTest, ObjectsDestroyedWithTheirSceneLeaveThePhysicsWorld) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> build;
        std::function<void()> beforeUnload;
    } cases[] = {
        // Unloading destroys children first, and each then leaves its parent: an active child of
        // a hidden parent comes back into the hierarchy as it goes.
        {"active children of a hidden parent",
         [](Scene& s) {
             AddBodyAndBlock(s, &MakeObject(s, "bow", {0, 0, 0}).transform());
         },
         [] { GameObject::Find("bow")->SetActive(false); }},
        {"objects that show themselves again in OnDisable",
         [](Scene& s) {
             AddBodyAndBlock(s, nullptr);
             GameObject::Find("limb")->AddComponent<ShowsItselfAgain>();
             GameObject::Find("block")->AddComponent<ShowsItselfAgain>();
         },
         [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildScene(c.build);
        Steps(1);
        ASSERT_EQ(PhysicsSystem::Get().objectCount(), 2);
        c.beforeUnload();
        Steps(1);
        World::Get().LoadSceneNow("next", 1, [](Scene& s) {
            MakeObject(s, "floor", {0, -1, 0}).AddComponent<BoxCollider>();
        });
        Steps(2);  // a step would meet whatever the old scene left registered
        EXPECT_EQ(PhysicsSystem::Get().objectCount(), 1) << "only the new scene's floor";
    }
}

}  // namespace
}  // namespace yc
