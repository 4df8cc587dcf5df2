// The frame order and the lifecycle that every game behaviour relies on.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

namespace yc {
namespace {

// Behaviours are created by AddComponent without arguments, so they reach the running test's log
// through this pointer. It must be set before any of them wakes, because each hook writes through
// it unchecked.
std::vector<std::string>* journal = nullptr;

// Turns each lifecycle call into a "tag:phase" entry, so a test can compare the whole order of a
// frame with one list. Objects that share a journal are told apart by their tag.
class Recorder : public Behaviour {
public:
    std::string tag = "r";
    void Note(const char* what) { journal->push_back(tag + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Called by name as "Later" but noted as "Invoke", so tests that schedule or broadcast "Later"
    // look for "r:Invoke" in the log.
    void Later() { Note("Invoke"); }
    // Waits before it notes, so starting the routine writes nothing and each entry stands for one
    // resumption. The loop has no end of its own.
    Coroutine Routine() {
        for (;;) {
            co_await NextFrame();
            Note("Coroutine");
        }
    }
    // Lists the methods that can be called by name. The table is static because the returned span
    // points into it and must stay valid after the call.
    std::span<const MessageEntry> Messages() const override {
        static constexpr MessageEntry table[] = {YC_MESSAGE(Recorder, Later)};
        return table;
    }
};

class FrameOrderTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The fixture object is new for each test, so the log starts empty and the pointer has to
        // be set again each time.
        journal = &log;
    }
    std::vector<std::string> log;
};

TEST_F(FrameOrderTest, OneFramePassesThroughEveryPhaseInOrder) {
    Recorder* r = nullptr;
    BuildScene([&](Scene& s) {
        r = &s.CreateGameObject("a").AddComponent<Recorder>();
        EXPECT_TRUE(log.empty()) << "nothing wakes while the scene is being built";
    });
    // Both calls have happened by the time BuildScene returns, without a frame. Start is absent
    // here because it waits for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    log.clear();
    // A delay of 0 doesn't call the method on the spot: the entry appears in the next frame, after
    // Update and before the coroutine resumes.
    r->Invoke("Later", 0);
    r->StartCoroutine(r->Routine());
    StepFrames(1, 0.02f);  // exactly one fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:Invoke", "r:Coroutine",
                                             "r:LateUpdate", "r:OnGUI"}));
}

// Behaviours with one per-frame method each: the frame walks only those that have it.
class OnlyUpdate : public Behaviour {
    void Start() override { journal->push_back("u:Start"); }
    void Update() override { journal->push_back("u:Update"); }
};
class OnlyLateUpdate : public Behaviour {
    void Start() override { journal->push_back("l:Start"); }
    void LateUpdate() override { journal->push_back("l:LateUpdate"); }
};
class OnlyOnGUI : public Behaviour {
    void OnGUI() override { journal->push_back("g:OnGUI"); }
};

TEST_F(FrameOrderTest, BehavioursWithOneMethodGetItEveryFrameFromTheirFirst) {
    Behaviour* late = nullptr;
    BuildScene([&](Scene& s) {
        // The objects are created in the reverse of their phase order. The expected u, l, g
        // therefore has to come from the phases and not from the order of creation.
        s.CreateGameObject("g").AddComponent<OnlyOnGUI>();
        late = &s.CreateGameObject("l").AddComponent<OnlyLateUpdate>();
        s.CreateGameObject("u").AddComponent<OnlyUpdate>();
    });
    const std::vector<std::string> steady{"u:Update", "l:LateUpdate", "g:OnGUI"};
    StepFrames(1, 0.01f);  // no fixed step
    // The Start calls do follow creation order, l before u, and both come before any Update. There
    // is no Start entry for g because that class doesn't override it.
    EXPECT_EQ(log, (std::vector<std::string>{"l:Start", "u:Start", "u:Update", "l:LateUpdate", "g:OnGUI"}));
    for (int frame = 0; frame < 2; ++frame) {
        log.clear();
        StepFrames(1, 0.02f);
        // One frame has already run, so loop index 0 is frame 2. The list holds no Start entries,
        // which shows that Start isn't repeated.
        EXPECT_EQ(log, steady) << "frame " << frame + 2;
    }
    late->SetEnabled(false);
    log.clear();
    StepFrames(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"u:Update", "g:OnGUI"}));
    // Enabling it again brings LateUpdate back in its old place. The comparison with the steady
    // list also shows that Start doesn't run a second time.
    late->SetEnabled(true);
    log.clear();
    StepFrames(1, 0.02f);
    EXPECT_EQ(log, steady);
}

TEST_F(FrameOrderTest, TimeScaleZeroRunsNoFixedStepsAndHoldsDelayedCalls) {
    Recorder* r = nullptr;
    BuildScene([&](Scene& s) { r = &s.CreateGameObject("a").AddComponent<Recorder>(); });
    r->Invoke("Later", 0.1f);
    Time::SetTimeScale(0);
    // StepFrames without a length uses frames of 1/60 s, so these 30 frames are half a second of
    // real time. That is well past the 0.1 s delay, yet the call stays pending because game time
    // stands still.
    StepFrames(30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:FixedUpdate"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Invoke"), 0);
    Time::SetTimeScale(1);
    // Ten frames at normal scale give about 0.167 s of game time, enough for the 0.1 s delay to
    // run out once.
    StepFrames(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Invoke"), 1);
}

TEST_F(FrameOrderTest, FixedStepsFollowGameTime) {
    Recorder* r = nullptr;
    BuildScene([&](Scene& s) { r = &s.CreateGameObject("a").AddComponent<Recorder>(); });
    Time::SetTimeScale(1.5f);
    // Each frame advances game time by 0.025 s, which is 1.25 fixed steps of 0.02 s. Some frames
    // must therefore run two steps, and the remainder has to carry over for the total to reach 75.
    StepFrames(60);  // 1 s of real time = 1.5 s of game time = 75 steps
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:FixedUpdate"), 75);
    EXPECT_NEAR(Time::time(), 1.5, 1e-4);
    (void)r;
}

TEST_F(FrameOrderTest, DeactivationAndDestroyReachEveryComponentOnce) {
    GameObject* parent = nullptr;
    BuildScene([&](Scene& s) {
        parent = &s.CreateGameObject("parent");
        GameObject& child = s.CreateGameObject("child");
        child.transform().SetParent(&parent->transform());
        child.AddComponent<Recorder>().tag = "child";
    });
    // Drops the Awake and OnEnable entries from the build, so that the next comparison sees the
    // deactivation alone.
    log.clear();
    // The parent has no recorder of its own. The single entry shows that the change reaches the
    // child through the hierarchy, and just once.
    parent->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"child:OnDisable"}));
    parent->SetActive(true);
    // The raw pointer can't be used once the object is destroyed, so a handle is taken beforehand
    // to ask whether it still lives.
    Ref<GameObject> handle(parent);
    Destroy(*parent);
    EXPECT_TRUE(handle) << "destroy takes effect at the end of the frame";
    StepFrames(1);
    EXPECT_FALSE(handle);
    // Looks at the last entry alone, because the reactivation and the frame add their own entries
    // before it.
    EXPECT_EQ(log.back(), "child:OnDestroy");
}

TEST_F(FrameOrderTest, InactiveObjectsWakeWhenFirstActivated) {
    GameObject* obj = nullptr;
    BuildScene([&](Scene& s) {
        obj = &s.CreateGameObject("a");
        obj->AddComponent<Recorder>();
        // Deactivated while the scene is still being built, before anything wakes, so even Awake
        // is held back until the first activation.
        obj->SetActive(false);
    });
    EXPECT_TRUE(log.empty());
    obj->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(FrameOrderTest, UnknownDelayedCallLogsAnErrorAndDoesNothing) {
    Recorder* r = nullptr;
    BuildScene([&](Scene& s) { r = &s.CreateGameObject("a").AddComponent<Recorder>(); });
    // "Nope" has no entry in the Recorder's message table. The log is read after two frames, so
    // the test doesn't fix the moment at which the error is written.
    r->Invoke("Nope", 0);
    StepFrames(2);
    EXPECT_TRUE(LogContains("Recorder.Nope couldn't be called"));
}

TEST_F(FrameOrderTest, DelayedCallsDieWithTheirObject) {
    Recorder* r = nullptr;
    BuildScene([&](Scene& s) { r = &s.CreateGameObject("a").AddComponent<Recorder>(); });
    r->Invoke("Later", 0.5f);
    // The object goes at the end of the first frame, long before the call is due at 0.5 s. The 60
    // frames cover a full second, so a call that outlived its object would show up. After this, r
    // must not be used.
    Destroy(r->gameObject());
    StepFrames(60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Invoke"), 0);
}

TEST_F(FrameOrderTest, BroadcastReachesActiveDescendantsOnly) {
    GameObject* root = nullptr;
    BuildScene([&](Scene& s) {
        root = &s.CreateGameObject("root");
        for (const char* name : {"on", "off"}) {
            GameObject& c = s.CreateGameObject(name);
            c.transform().SetParent(&root->transform());
            c.AddComponent<Recorder>().tag = name;
            // Both children are built alike and tagged with their names; only "on" stays active.
            // "off" is switched off before the scene wakes.
            c.SetActive(std::string_view(name) == "on");
        }
    });
    log.clear();
    // Uses the same name as the delayed calls. No frame is stepped before the check, so the
    // broadcast has to reach its receivers at once.
    root->BroadcastMessage("Later");
    EXPECT_EQ(log, (std::vector<std::string>{"on:Invoke"}));
}

}  // namespace
}  // namespace yc
