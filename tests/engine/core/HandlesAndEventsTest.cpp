/*
 * Tests what happens to references, event subscriptions and scene contents when objects die or
 * scenes change. Building a new scene replaces the previous one, and the tests use this to destroy
 * objects that a handle or an event still refers to. Listeners write what they hear through a
 * shared pointer into the fixture's list, which a test must set before it raises the event. Scene
 * loads are requested first and take effect as frames are stepped, so the checks before and after
 * a step differ on purpose.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

namespace yc {
namespace {

// Lives for the whole program, unlike the listeners, so subscriptions would pass from one test to
// the next if TearDown didn't clear them.
Event<int> OnScore;
std::vector<std::string>* heard = nullptr;

class Listener : public Behaviour {
public:
    std::string who;
    bool leaveOnFirst = false;
    void Heard(int v) {
        heard->push_back(who + std::to_string(v));
        // Unsubscribes from inside the callback, while the event is still going through its
        // subscribers.
        if (leaveOnFirst) OnScore.Unsubscribe(this, &Listener::Heard);
    }
};

class HandlesAndEventsTest : public test::EngineFixture {
protected:
    void TearDown() override {
        // Cleared before the base TearDown, so that no registrations are left when the engine
        // state goes.
        OnScore.Clear();
        EngineFixture::TearDown();
    }
    std::vector<std::string> got;
};

TEST_F(HandlesAndEventsTest, RefReadsNullAfterSceneUnloadAndSlotReuse) {
    Ref<Listener> kept;
    BuildScene([&](Scene& s) { kept = &s.CreateGameObject("a").AddComponent<Listener>(); });
    ASSERT_TRUE(kept);
    // Building again destroys the first listener. The ten new ones of the same type give its freed
    // slot a chance to be taken, and the old handle must not then point at a newcomer.
    BuildScene([&](Scene& s) {
        for (int i = 0; i < 10; ++i) s.CreateGameObject("b").AddComponent<Listener>();
    });
    EXPECT_FALSE(kept) << "a recycled slot must not resurrect the old handle";
}

TEST_F(HandlesAndEventsTest, RaiseInOrderToleratesUnsubscribeDuringRaise) {
    heard = &got;
    Listener *a = nullptr, *b = nullptr;
    BuildScene([&](Scene& s) {
        a = &s.CreateGameObject("a").AddComponent<Listener>();
        b = &s.CreateGameObject("b").AddComponent<Listener>();
    });
    a->who = "a";
    b->who = "b";
    a->leaveOnFirst = true;
    OnScore.Subscribe(a, &Listener::Heard);
    OnScore.Subscribe(b, &Listener::Heard);
    // The same method is registered twice for b, so each raise calls it twice until one
    // registration is taken away.
    OnScore.Subscribe(b, &Listener::Heard);
    OnScore.Raise(1);
    OnScore.Unsubscribe(b, &Listener::Heard);  // removes one of b's two registrations
    OnScore.Raise(2);
    // Raise(1) calls a, which leaves, and then b twice; a's leaving must not make b miss a call.
    // With one of b's registrations removed, Raise(2) calls b once.
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "b1", "b2"}));
}

TEST_F(HandlesAndEventsTest, DeadSubscribersAreSkipped) {
    heard = &got;
    Listener* a = nullptr;
    BuildScene([&](Scene& s) { a = &s.CreateGameObject("a").AddComponent<Listener>(); });
    OnScore.Subscribe(a, &Listener::Heard);
    // An empty build destroys a while it is still subscribed, since nothing has called Unsubscribe
    // for it.
    BuildScene({});
    OnScore.Raise(3);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(OnScore.SubscriberCount(), 0u);
}

TEST_F(HandlesAndEventsTest, SceneLoadHappensAtFrameEndAndKeepsDontDestroyOnLoad) {
    SceneManager::ClearSceneTable();
    SceneManager::RegisterScene(0, "first", [](Scene& s) { s.CreateGameObject("one"); });
    SceneManager::RegisterScene(1, "second", [](Scene& s) { s.CreateGameObject("two"); });
    BuildScene([](Scene& s) { s.CreateGameObject("one"); }, "first", 0);
    GameObject& keeper = World::Get().activeScene().CreateGameObject("keeper");
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("second");
    // LoadScene has only made a request so far: the old scene stays intact until the frame ends.
    EXPECT_NE(GameObject::Find("one"), nullptr);
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "second");
}

TEST_F(HandlesAndEventsTest, BackgroundLoadTakesMoreThanOneFrameAndReportsProgress) {
    // Registered scenes are kept outside the fixture, so entries from another test are dropped
    // first.
    SceneManager::ClearSceneTable();
    SceneManager::RegisterScene(1, "menu", [](Scene& s) { s.CreateGameObject("menu"); });
    BuildScene({});
    auto op = SceneManager::LoadSceneAsync(1);
    // After one frame the load has begun but not finished; the second frame completes it. Code
    // that waits on the operation can thus rely on seeing it unfinished at least once.
    StepFrames(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("menu"), nullptr);
}

}  // namespace
}  // namespace yc
