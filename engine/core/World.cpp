/*
 * Walks the behaviours through the phases of a frame and carries out what game code puts off:
 * delayed calls, coroutines, destruction and scene loads. Walks run over cached lists of live
 * behaviours, remade when the activation stamp in ChangeStamps has moved. Destroy only marks and
 * queues an object; EndFrame then removes components, objects and calls left without a target,
 * closes the gaps in the behaviour list and performs a requested load last. Retired behaviours and
 * stopped coroutines leave empty slots until a later sweep, so walks by index keep their place.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ChangeStamps.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTable.h"
#include "engine/core/Time.h"

namespace yc {

World& World::Get() {
    static World world;
    return world;
}

World::World()
    : active_(std::make_unique<Scene>("Untitled", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    behaviours_.reserve(1024);
    calls_.reserve(256);
    dueCalls_.reserve(256);
    routines_.reserve(256);
}

// ---- building -------------------------------------------------------------

void World::BeginBuild() { ++buildDepth_; }

// Builds nest, and only the outermost EndBuild wakes the queue, so a waking behaviour finds
// everything built with it already in place.
void World::EndBuild() {
    YC_ASSERT(buildDepth_ > 0, "EndBuild without BeginBuild");
    if (--buildDepth_ > 0) return;
    // Waking may build more objects (a prefab made in Awake); those join the queue.
    for (std::size_t i = 0; i < awakeQueue_.size(); ++i) {
        Behaviour* b = awakeQueue_[i].Get();
        if (!b) continue;
        b->awakeQueued_ = false;
        // Tested at waking, not at queueing: an object switched off or destroyed while the build
        // ran is not activated here.
        if (b->gameObject().activeInHierarchy() && !b->gameObject().destroyPending()) b->Activate();
    }
    awakeQueue_.clear();
}

void World::QueueAwake(Behaviour& behaviour) {
    if (behaviour.awakeQueued_) return;
    behaviour.awakeQueued_ = true;
    awakeQueue_.emplace_back(behaviour);
}

void World::AddBehaviour(Behaviour& behaviour) {
    ChangeStamps::TouchActivation();
    // The index is the behaviour's slot: Retire empties the slot through it, and WalkLive uses it
    // to carry on in creation order.
    behaviour.worldIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
}

void World::RegisterSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::UnregisterSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---- frame phases ----------------------------------------------------------

void World::RefreshLive() {
    // Adding, retiring and compacting all touch the activation stamp, so an unchanged stamp lets
    // the full scan be skipped.
    if (liveStamp_ != ChangeStamps::activation()) {
        live_.clear();
        for (Behaviour* b : behaviours_)
            if (b && b->isActiveAndEnabled() && !b->gameObject().destroyPending()) live_.push_back(b);
        liveStamp_ = ChangeStamps::activation();
        phaseLiveStale_ = true;
    }
}

// Only a per-frame walk remakes these, so a walk nested in one (an app callback raised from an
// Update) leaves the list being walked as it is.
void World::RefreshPhaseLive() {
    RefreshLive();
    if (!phaseLiveStale_) return;
    constexpr unsigned char kPhaseMethod[] = {Behaviour::kNoFixedUpdate, Behaviour::kNoUpdate, Behaviour::kNoLateUpdate,
                                              Behaviour::kNoOnGUI};
    // The fixed step and Update start the behaviours they meet; the later walks only call the started.
    constexpr bool kPhaseStarts[] = {true, true, false, false};
    for (std::size_t p = 0; p < phaseLive_.size(); ++p) {
        std::vector<Behaviour*>& list = phaseLive_[p];
        list.clear();
        // A behaviour not yet started goes into the FixedUpdate and Update lists even without that
        // method, since those walks are what call its Start.
        for (Behaviour* b : live_)
            if (b->Has(kPhaseMethod[p]) || (kPhaseStarts[p] && !b->started_)) list.push_back(b);
    }
    phaseLiveStale_ = false;
}

template <class F>
void World::ForEachBehaviourFrom(std::size_t first, F&& f) {
    // New behaviours may be appended while we walk; they are met this pass only if
    // they already passed Start, which they cannot have.
    for (std::size_t i = first; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->isActiveAndEnabled() || b->gameObject().destroyPending()) continue;
        f(*b);
    }
}

template <class F>
void World::WalkLive(const std::vector<Behaviour*>& list, F&& f) {
    // The list of live behaviours holds while nothing is switched on or off, added or removed; once a
    // call changes that, the walk goes on through every behaviour from the next one in creation order.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        // The next slot is noted before the call because f may destroy b: DestroyNow moves the
        // stamp, and the branch below goes on from that slot without reading b again.
        const std::size_t next = b->worldIndex_ + 1;
        const bool wasStarted = b->started_;
        const unsigned char wasAbsent = b->absent_;
        if (b->isActiveAndEnabled() && !b->gameObject().destroyPending()) f(*b);
        if (liveStamp_ != ChangeStamps::activation()) {
            ForEachBehaviourFrom(next, f);
            return;
        }
        // Started now, or found without the walk's method: the per-walk lists are remade next walk.
        if (b->started_ != wasStarted || b->absent_ != wasAbsent) phaseLiveStale_ = true;
    }
}

template <class F>
void World::ForEachLiveBehaviour(F&& f) {
    RefreshLive();
    WalkLive(live_, f);
}

template <class F>
void World::ForEachLiveBehaviour(Phase phase, F&& f) {
    RefreshPhaseLive();
    WalkLive(phaseLive_[static_cast<std::size_t>(phase)], f);
}

static void EnsureStarted(Behaviour& b, bool& started) {
    if (started) return;
    // Set before the call, so a walk raised from inside Start does not start the behaviour a
    // second time.
    started = true;
    b.Start();
}

void World::RunInputSystems() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();
}

void World::RunFixedUpdate() {
    ForEachLiveBehaviour(Phase::FixedUpdate, [](Behaviour& b) {
        EnsureStarted(b, b.started_);
        if (b.isActiveAndEnabled() && b.Has(Behaviour::kNoFixedUpdate)) b.FixedUpdate();
    });
}

void World::RunPhysicsStep(float stepSeconds) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep(stepSeconds);
}

void World::RunFixedWaits() { ResumeWaiting(WaitKind::FixedUpdate); }

void World::RunUpdate() {
    ForEachLiveBehaviour(Phase::Update, [](Behaviour& b) {
        EnsureStarted(b, b.started_);
        if (b.isActiveAndEnabled() && b.Has(Behaviour::kNoUpdate)) b.Update();
    });
}

void World::RunDelayedCalls() {
    // Calls due now run in the order they fall due; calls they schedule wait for a later frame.
    const double now = Time::time();
    // Due calls are copied out first, because a call may add to or erase from calls_ while the
    // loop below runs.
    dueCalls_.clear();
    for (PendingCall& call : calls_)
        if (call.due <= now) dueCalls_.push_back(call);
    std::erase_if(calls_, [now](const PendingCall& c) { return c.due <= now && c.repeat <= 0; });
    // A repeating call moves on from its due time, not from now, so lateness does not add up: due
    // at 1.0 with a repeat of 0.5 and run at 1.02, it is next due at 1.5. It advances one step per
    // frame, so after a long frame it catches up over the following ones.
    for (PendingCall& c : calls_)
        if (c.due <= now) c.due += std::max(c.repeat, 1e-4f);
    // Few calls fall due in one frame: an insertion sort keeps their order stable without
    // the temporary buffer std::stable_sort would allocate every frame.
    for (std::size_t i = 1; i < dueCalls_.size(); ++i)
        for (std::size_t j = i; j > 0 && dueCalls_[j].due < dueCalls_[j - 1].due; --j)
            std::swap(dueCalls_[j], dueCalls_[j - 1]);
    for (const PendingCall& call : dueCalls_)
        if (Behaviour* target = call.target.Get(); target && !target->gameObject().destroyPending())
            call.entry->call(*target);
    dueCalls_.clear();

    // Three passes in one phase: a coroutine resumed by the first may begin a game-time wait that
    // the second then meets, which is why ResumeWaiting holds back a wait begun in the same frame.
    ResumeWaiting(WaitKind::NextFrame);
    ResumeWaiting(WaitKind::GameTime);
    ResumeWaiting(WaitKind::RealTime);
}

void World::RunAnimation(float deltaSeconds) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAnimate(deltaSeconds);
}

void World::RunLateUpdate() {
    ForEachLiveBehaviour(Phase::LateUpdate, [](Behaviour& b) {
        if (b.started_ && b.Has(Behaviour::kNoLateUpdate)) b.LateUpdate();
    });
}

void World::RunFrameEndSystems() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
}

void World::RunOnGUI() {
    ForEachLiveBehaviour(Phase::OnGUI, [](Behaviour& b) {
        if (b.started_ && b.Has(Behaviour::kNoOnGUI)) b.OnGUI();
    });
}

void World::RunEndOfFrameWaits() { ResumeWaiting(WaitKind::EndOfFrame); }

void World::ResumeWaiting(WaitKind kind) {
    const std::int64_t frame = Time::frameCount();
    // The count is taken first, so routines started during the pass are not visited in it; the
    // size check in the loop covers a list that has shrunk meanwhile.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        Routine& r = routines_[i];
        if (!r.handle) continue;
        const auto& p = r.handle.promise();
        if (p.wait != kind) continue;
        bool ready = false;
        switch (kind) {
            case WaitKind::GameTime:
                ready = Time::time() >= p.until;
                break;
            case WaitKind::RealTime:
                ready = Time::unscaledTime() >= p.until;
                break;
            case WaitKind::NextFrame:
                ready = frame > p.frame;
                break;
            case WaitKind::EndOfFrame:
                ready = true;
                break;
            case WaitKind::FixedUpdate:
                ready = true;
                break;
            case WaitKind::None:
                break;
        }
        // A wait begun in this very frame's delayed-call phase resumes next frame at the earliest.
        if (ready && kind != WaitKind::EndOfFrame && kind != WaitKind::FixedUpdate && frame == p.frame) ready = false;
        if (!ready) continue;
        Behaviour* owner = r.owner.Get();
        // A routine whose owner is gone or inactive when its wait is over is destroyed here, not
        // held back, so switching the owner on later does not bring it back.
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            r.handle.destroy();
            r.handle = {};
            continue;
        }
        // The handle is copied because r may refer to freed memory once resume has made routines_
        // grow; a finished routine is then looked up by handle, not through r.
        Coroutine::Handle h = r.handle;
        h.promise().wait = WaitKind::None;
        h.resume();  // may start or stop routines: routines_ can grow or be marked
        if (h.done()) {
            for (Routine& same : routines_)
                if (same.handle == h) {
                    same.handle.destroy();
                    same.handle = {};
                }
        }
    }
    std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

// ---- delayed calls and coroutines -----------------------------------------

void World::Invoke(Behaviour& target, const MessageEntry& entry, float delaySeconds, float repeatSeconds) {
    // A negative delay counts as none, and a repeat of zero or less makes the call a one-shot.
    // Only the address of entry is kept, so the entry must outlive the call. Even with no delay, a
    // call made from within another delayed call waits for a later frame, as the due ones are
    // already gathered.
    calls_.push_back({Ref<Behaviour>(target), &entry, Time::time() + std::max(0.0f, delaySeconds), repeatSeconds});
}

void World::CancelInvoke(Behaviour& target, std::string_view method) {
    std::erase_if(calls_, [&](const PendingCall& c) {
        return c.target.Get() == &target && (method.empty() || c.entry->name == method);
    });
}

bool World::IsInvoking(const Behaviour& target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const PendingCall& c) {
        return c.target.Get() == &target && (method.empty() || c.entry->name == method);
    });
}

CoroutineHandle World::StartCoroutine(Behaviour& owner, Coroutine routine) {
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    const std::uint64_t id = nextRoutineId_++;
    h.resume();  // runs at once up to its first wait
    if (h.done()) {
        h.destroy();
        return {id};
    }
    routines_.push_back({id, Ref<Behaviour>(owner), h});
    return {id};
}

void World::StopCoroutine(CoroutineHandle handle) {
    for (Routine& r : routines_)
        if (r.id == handle.id && r.handle) {
            // The slot is emptied, not erased, because a pass of ResumeWaiting may be walking the
            // list; that pass sweeps it at its end.
            r.handle.destroy();
            r.handle = {};
        }
}

void World::StopCoroutines(const Behaviour& owner) {
    for (Routine& r : routines_)
        if (r.handle && r.owner.Get() == &owner) {
            r.handle.destroy();
            r.handle = {};
        }
}

std::size_t World::runningCoroutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return bool(r.handle); }));
}

// ---- application callbacks ---------------------------------------------------

void World::SendApplicationPause(bool paused) {
    ForEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachLiveBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

// Each cause of being away holds one bit, so causes can overlap. Focus is lost with the first and
// regained with the last, while pause follows only the causes in the pausing mask. Minimising
// during a full-screen ad sends nothing new, and closing the ad while still minimised sends
// nothing either.
void World::SetAway(AwayCause cause, bool away) {
    const std::uint8_t before = away_;
    const std::uint8_t after = away ? before | AwayBit(cause) : before & ~AwayBit(cause);
    if (after == before) return;
    away_ = after;
    constexpr std::uint8_t pausing =
        AwayBit(AwayCause::FullScreenAd) | AwayBit(AwayCause::Minimised) | AwayBit(AwayCause::UnfocusedInPlay);
    const bool wasPaused = (before & pausing) != 0, paused = (after & pausing) != 0;
    if (away) {
        if (before == 0) SendApplicationFocus(false);
        if (paused && !wasPaused) SendApplicationPause(true);
    } else {
        if (wasPaused && !paused) SendApplicationPause(false);
        if (after == 0) SendApplicationFocus(true);
    }
}

void World::SendApplicationQuit() {
    ForEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

// ---- destruction -----------------------------------------------------------

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    // The mark takes effect at once: walks and delayed calls pass over the object, though it is
    // freed only in EndFrame. Children are marked and queued as well, since those checks look only
    // at a behaviour's own object.
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(object);
    for (Transform* child : object.transform().children()) Destroy(child->gameObject());
}

void World::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Debug::LogError("Destroying the transform is not allowed; destroy the game object instead");
        return;
    }
    destroyComponentQueue_.emplace_back(component);
}

void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void World::DestroyNow(GameObject& object) {
    ChangeStamps::TouchLayout();
    ChangeStamps::TouchActivation();
    // Children first, so every object still has its parent while it says goodbye.
    while (!object.transform().children().empty()) DestroyNow(object.transform().children().back()->gameObject());
    for (auto& c : object.components_)
        if (auto* b = ComponentTypes::As<Behaviour>(c.get())) StopCoroutines(*b);
    for (auto& c : object.components_)
        if (auto* b = ComponentTypes::As<Behaviour>(c.get())) Retire(*b);
    // For a child this takes it out of its parent's children_, which is what ends the parent's
    // loop above.
    object.transform().SetParent(nullptr, true);
    auto& owned = object.scene().objects_;
    const auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& o) { return o.get() == &object; });
    if (it != owned.end()) {
        // Ownership moves out before the erase, so the object is freed at the end of this block,
        // when the scene's list is whole again.
        std::unique_ptr<GameObject> dying = std::move(*it);
        owned.erase(it);
    }
}

// The last calls a behaviour gets; afterwards the world no longer walks it. Marked first, so that
// neither its own goodbye calls nor what follows (a sibling's OnDisable showing the object again,
// the dying object leaving an inactive parent) can switch it on again.
void World::Retire(Behaviour& b) {
    b.retired_ = true;
    if (b.onEnableCalled_) {
        b.onEnableCalled_ = false;
        b.OnDisable();
    }
    if (b.awoken_) b.OnDestroy();
    // The slot is emptied in place, since a walk may be under way and every later worldIndex_ must
    // keep pointing at its own slot; CompactBehaviours closes the gap.
    behaviours_[b.worldIndex_] = nullptr;
    behavioursDirty_ = true;
    ChangeStamps::TouchActivation();
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&root != &object) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping the whole of '" + root.name() + "'");
    }
    root.MoveToScene(*persistent_);
}

void World::CompactBehaviours() {
    if (!behavioursDirty_) return;
    // Slides the remaining behaviours down in order and corrects their indices: of A, an empty
    // slot and B, the last moves from slot 2 to slot 1.
    std::size_t out = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[i]->worldIndex_ = out;
        behaviours_[out++] = behaviours_[i];
    }
    behaviours_.resize(out);
    behavioursDirty_ = false;
    ChangeStamps::TouchActivation();
}

void World::EndFrame() {
    // An index loop, because OnDisable or OnDestroy may queue further components, which are then
    // handled in the same pass.
    for (std::size_t i = 0; i < destroyComponentQueue_.size(); ++i) {
        Component* c = destroyComponentQueue_[i].Get();
        if (!c) continue;
        GameObject& owner = c->gameObject();
        if (auto* b = ComponentTypes::As<Behaviour>(c)) {
            StopCoroutines(*b);
            Retire(*b);
        }
        std::erase_if(owner.components_, [c](const auto& owned) { return owned.get() == c; });
        ChangeStamps::TouchLayout();
        ChangeStamps::TouchActivation();
    }
    destroyComponentQueue_.clear();
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].Get()) DestroyNow(*o);
    destroyQueue_.clear();
    std::erase_if(calls_, [](const PendingCall& c) { return !c.target; });
    CompactBehaviours();
    // Comes last, so the old scene's queued destructions are done and the behaviour list is
    // compact before the new scene is built.
    PerformSceneLoad();
}

// ---- scene loading ---------------------------------------------------------

void World::RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> async) {
    load_ = {buildIndex, std::move(async)};
}

void World::PerformSceneLoad() {
    if (load_.buildIndex < 0) return;
    if (load_.async) {
        AsyncOperation& op = *load_.async;
        // A background load takes at least one frame and holds at 0.9 until allowed to activate.
        ++op.framesWaited_;
        // The first EndFrame after the request reports 0.5; the second loads if activation is
        // allowed, and otherwise reports 0.9 and holds there until it is.
        if (op.framesWaited_ < 2 || !op.allowSceneActivation) {
            op.progress_ = op.framesWaited_ < 2 ? 0.5f : 0.9f;
            return;
        }
    }
    const SceneTable::Entry* entry = SceneTable::Get().Find(load_.buildIndex);
    // The request is taken out and load_ cleared before building, so a load asked for while the
    // new scene wakes is kept for the next EndFrame.
    LoadRequest request = std::move(load_);
    load_ = {};
    if (!entry) return;
    LoadSceneNow(entry->name, entry->buildIndex, entry->builder);
    if (request.async) {
        request.async->progress_ = 1.0f;
        request.async->done_ = true;
    }
}

void World::UnloadScene(Scene& scene) {
    ChangeStamps::TouchLayout();
    ChangeStamps::TouchActivation();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(scene);
    std::vector<GameObject*> roots;
    // The roots are gathered into a separate list because DestroyNow erases from the scene's own
    // objects_ as it goes.
    scene.GetRootGameObjects(roots);
    for (GameObject* root : roots) DestroyNow(*root);
    CompactBehaviours();
}

Scene& World::LoadSceneNow(std::string name, int buildIndex, const SceneManager::Builder& builder) {
    // The old scene is unloaded while it is still active_, so its goodbye calls run against it.
    // The build brackets then hold back waking until the builder has placed everything.
    UnloadScene(*active_);
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    BeginBuild();
    if (builder) builder(*active_);
    EndBuild();
    return *active_;
}

void World::Reset() {
    ChangeStamps::TouchLayout();
    ChangeStamps::TouchActivation();
    load_ = {};
    UnloadScene(*active_);
    // Unlike a scene load, this empties persistent_ as well, but keeps that Scene; only active_ is
    // made anew.
    UnloadScene(*persistent_);
    active_ = std::make_unique<Scene>("Untitled", -1);
    calls_.clear();
    for (Routine& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    destroyQueue_.clear();
    destroyComponentQueue_.clear();
    awakeQueue_.clear();
    buildDepth_ = 0;
    away_ = 0;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnWorldReset();
    Time::Reset();
}

// ---- free functions --------------------------------------------------------

void Destroy(GameObject& object) { World::Get().Destroy(object); }
void Destroy(Component& component) { World::Get().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { World::Get().DontDestroyOnLoad(object); }

}  // namespace yc
