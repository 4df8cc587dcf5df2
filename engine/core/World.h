#pragma once
// The running game: loaded scenes, every live behaviour in creation order, delayed
// calls, coroutines, the destroy queue and scene loads, stepped phase by phase
// by the frame loop.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace yc {

class Behaviour;
class Component;
class EngineSystem;
class GameObject;
class Scene;

class World {
public:
    static World& Get();

    Scene& activeScene() { return *active_; }
    // Holds the objects marked DontDestroyOnLoad.
    Scene& persistentScene() { return *persistent_; }
    template <class F>
    void ForEachScene(F&& f) {
        f(*active_);
        f(*persistent_);
    }

    // Objects created between BeginBuild and EndBuild wake (Awake, OnEnable) at EndBuild.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    void RegisterSystem(EngineSystem* system);
    void UnregisterSystem(EngineSystem* system);
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    // Frame phases, in the order the frame loop calls them.
    void RunInputSystems();
    void RunFixedUpdate();
    void RunPhysicsStep(float stepSeconds);
    void RunFixedWaits();
    void RunUpdate();
    void RunDelayedCalls();
    void RunAnimation(float deltaSeconds);
    void RunLateUpdate();
    void RunFrameEndSystems();
    void RunOnGUI();
    void RunEndOfFrameWaits();
    void EndFrame();  // destroys what was marked, then performs a requested scene load

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Why the app is away from the player, as a phone's app lifecycle tells the game. Each cause comes
    // and goes on its own. When the first comes the game hears focus lost, then (for a cause that pauses)
    // the pause; when the last goes, the resume, then focus back. So a window minimised under a full-screen
    // ad pauses the game once: a second pause would save the first one's stopped time as the one to return to.
    enum class AwayCause : std::uint8_t {
        FullScreenAd,     // pauses
        Minimised,        // pauses
        UnfocusedInPlay,  // the window lost focus during a match: pauses
        Unfocused,        // the window lost focus elsewhere (the menu): focus only
    };
    void SetAway(AwayCause cause, bool away);
    bool IsAway(AwayCause cause) const { return (away_ & AwayBit(cause)) != 0; }

    // Destruction.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);

    // Scene loading.
    void RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> async);
    // Replaces the active scene at once with a scene made by builder; for tools and tests.
    Scene& LoadSceneNow(std::string name, int buildIndex, const SceneManager::Builder& builder);
    // Tears everything down: every scene, queued call, coroutine and the clock.
    void Reset();

    // Delayed calls and coroutines (used through Behaviour).
    void Invoke(Behaviour& target, const MessageEntry& entry, float delaySeconds, float repeatSeconds);
    void CancelInvoke(Behaviour& target, std::string_view method);
    bool IsInvoking(const Behaviour& target, std::string_view method) const;
    CoroutineHandle StartCoroutine(Behaviour& owner, Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutines(const Behaviour& owner);
    std::size_t runningCoroutines() const;

    // Behaviour registry.
    void AddBehaviour(Behaviour& behaviour);
    void QueueAwake(Behaviour& behaviour);

private:
    World();
    // The four per-frame walks, each over the live behaviours that may need it.
    enum class Phase : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI };
    template <class F>
    void ForEachLiveBehaviour(F&& f);
    template <class F>
    void ForEachLiveBehaviour(Phase phase, F&& f);
    template <class F>
    void WalkLive(const std::vector<Behaviour*>& list, F&& f);
    void ResumeWaiting(WaitKind kind);
    void DestroyNow(GameObject& object);
    void Retire(Behaviour& behaviour);
    void UnloadScene(Scene& scene);
    void PerformSceneLoad();
    void CompactBehaviours();

    struct PendingCall {
        Ref<Behaviour> target;
        const MessageEntry* entry;
        double due;
        float repeat;
    };
    struct Routine {
        std::uint64_t id;
        Ref<Behaviour> owner;
        Coroutine::Handle handle;
    };
    struct LoadRequest {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> async;
    };

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Behaviour*> behaviours_;  // creation order; null where one died
    // The behaviours active and enabled when the activation stamp last read liveStamp_, in creation
    // order: most of a scene's behaviours sit on inactive objects, and the frame walks them four times.
    std::vector<Behaviour*> live_;
    std::uint64_t liveStamp_ = ~std::uint64_t{0};
    // live_ split by walk: those that have the walk's method, and for the two walks that start
    // behaviours those not started yet. Remade when live_ is, or once a walk starts a behaviour or
    // finds a method missing.
    std::array<std::vector<Behaviour*>, 4> phaseLive_;
    bool phaseLiveStale_ = true;
    void RefreshLive();
    void RefreshPhaseLive();
    template <class F>
    void ForEachBehaviourFrom(std::size_t first, F&& f);
    bool behavioursDirty_ = false;
    std::vector<Ref<Behaviour>> awakeQueue_;
    int buildDepth_ = 0;
    static constexpr std::uint8_t AwayBit(AwayCause cause) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(cause));
    }
    std::uint8_t away_ = 0;  // AwayBit of every cause in force
    std::vector<EngineSystem*> systems_;
    std::vector<PendingCall> calls_;
    std::vector<PendingCall> dueCalls_;
    std::vector<Routine> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    LoadRequest load_;
};

// Unity-style free functions for game code.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

}  // namespace yc
