// What one physics step costs in a play-sized world: an arrow in flight (a continuous
// trigger body) among ~30 static colliders: ground, two targets of rings, poles, dead
// zones and scenery. The bare step is the baseline later benchmarks compare a whole game
// frame against; the frame of one step shows the frame loop's own share. Heap
// allocations per step are counted and should stay at zero once the world has settled.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/player/FrameLoop.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace yc;

constexpr float kArrowSpeed = 45.0f;  // metres per second, the hardest shot

GameObject& Make(Scene& s, const std::string& name, const Vector3& at, const std::string& tag = "Untagged") {
    GameObject& o = s.CreateGameObject(name);
    o.transform().SetPosition(at);
    o.SetTag(tag);
    return o;
}

// Ten rings, smallest in front, on a target assembly at `x`.
void MakeTarget(Scene& s, float x, float z) {
    GameObject& assembly = Make(s, "assembly", {x, 2, z});
    for (int score = 1; score <= 10; ++score) {
        GameObject& ring = Make(s, std::to_string(score), {x + 0.01f * score, 2, z}, "target");
        ring.transform().SetParent(&assembly.transform(), true);
        ring.SetLayer(8);
        CylinderCollider& c = ring.AddComponent<CylinderCollider>();
        c.radius = 1.1f - 0.1f * score;
        c.height = 0.05f;
        c.direction = 0;
    }
}

Rigidbody* BuildPlayWorld() {
    Rigidbody* arrow = nullptr;
    World::Get().LoadSceneNow("bench", 0, [&](Scene& s) {
        Make(s, "ground", {0, -0.5f, 0}, "ground").AddComponent<BoxCollider>().size = {200, 1, 40};
        MakeTarget(s, -30, 0);
        MakeTarget(s, -30, 6);
        for (int i = 0; i < 2; ++i) {
            CapsuleCollider& pole = Make(s, "pole", {-30.2f, 0.5f, 6.0f * i}, "pole").AddComponent<CapsuleCollider>();
            pole.radius = 0.05f;
            pole.height = 1.0f;
        }
        for (int i = 0; i < 3; ++i) {
            BoxCollider& zone =
                Make(s, "deadZone", {-60.0f + 30.0f * i, 10, -20}, "deadZone").AddComponent<BoxCollider>();
            zone.size = {30, 20, 1};
            zone.isTrigger = true;
        }
        for (int i = 0; i < 3; ++i)
            Make(s, "rock", {-10.0f * i, 0.3f, -8}).AddComponent<SphereCollider>().radius = 0.6f;

        GameObject& a = Make(s, "arrow", {-100, 2, 0});  // launched by KeepInFlight
        CapsuleCollider& shaft = a.AddComponent<CapsuleCollider>();
        shaft.radius = 0.02f;
        shaft.height = 0.8f;
        shaft.direction = 2;
        shaft.isTrigger = true;
        a.transform().SetEulerAngles({0, -90, 0});
        arrow = &a.AddComponent<Rigidbody>();
        arrow->mass = 0.1f;
        arrow->useGravity = false;  // level flight, so every step is a flying step
        arrow->collisionDetectionMode = CollisionDetectionMode::Continuous;
    });
    return arrow;
}

// The arrow's lane: between the targets (free flight), or through the rings of one.
float LaneZ(const benchmark::State& state) { return state.range(0) == 0 ? 3.0f : 0.0f; }

// Keeps the arrow flying along its lane: launched again at one end.
void KeepInFlight(Rigidbody& arrow, float z) {
    if (arrow.transform().position().x > -50.0f) return;
    arrow.transform().SetPosition({30, 2, z});
    arrow.SetVelocity({-kArrowSpeed, 0, 0});
}

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStep(benchmark::State& state) {
    World::Get().Reset();
    PhysicsSystem::Install();
    Rigidbody* arrow = BuildPlayWorld();
    PhysicsSystem& physics = PhysicsSystem::Get();
    for (int i = 0; i < 200; ++i) {  // settle: pools, pair caches and buffers reach their size
        KeepInFlight(*arrow, LaneZ(state));
        physics.OnPhysicsStep(Time::kFixedDeltaTime);
    }
    const long before = yc::test::Allocations();
    for (auto _ : state) {
        KeepInFlight(*arrow, LaneZ(state));
        physics.OnPhysicsStep(Time::kFixedDeltaTime);
    }
    Report(state, yc::test::Allocations() - before);
    state.SetLabel(state.range(0) == 0 ? "free flight" : "through a target");
    World::Get().Reset();
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1);

void BM_FrameOfOnePhysicsStep(benchmark::State& state) {
    World::Get().Reset();
    PhysicsSystem::Install();
    Rigidbody* arrow = BuildPlayWorld();
    FrameLoop loop;
    for (int i = 0; i < 200; ++i) {
        KeepInFlight(*arrow, LaneZ(state));
        loop.Step(Time::kFixedDeltaTime, {}, {});
    }
    const long before = yc::test::Allocations();
    for (auto _ : state) {
        KeepInFlight(*arrow, LaneZ(state));
        loop.Step(Time::kFixedDeltaTime, {}, {});
    }
    Report(state, yc::test::Allocations() - before);
    state.SetLabel(state.range(0) == 0 ? "free flight" : "through a target");
    World::Get().Reset();
}
BENCHMARK(BM_FrameOfOnePhysicsStep)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
