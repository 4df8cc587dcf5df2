/*
 * Drives one frame as a fixed run of calls into the world, with input first and drawing near the
 * end. Step keeps no state of its own, so the order of its calls is all it decides.
 */
#include "engine/player/FrameLoop.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Handheld.h"
#include "engine/sdk/MainThreadExecutor.h"
#include "engine/sdk/MobileAds.h"

namespace yc {

void FrameLoop::Step(float realFrameSeconds, const InputFeeder& feedInput, const Renderer& render) {
    World& world = World::Get();
    Input::BeginFrame();
    if (feedInput) feedInput();
    Time::BeginFrame(realFrameSeconds);
    world.RunInputSystems();

    // May run no steps or several in one frame, as long as TakeFixedStep grants another; each step
    // finishes its physics and waits before the next.
    while (Time::TakeFixedStep()) {
        world.RunFixedUpdate();
        world.RunPhysicsStep(Time::kFixedDeltaTime);
        world.RunFixedWaits();
    }
    Time::EndFixedSteps();

    // What the ad network's threads handed over since the last frame runs before this frame's Update.
    MobileAds::AdvanceClock(Time::unscaledTime());
    MainThreadExecutor::RunPending();
    world.RunUpdate();
    world.RunDelayedCalls();
    world.RunAnimation(Time::deltaTime());
    world.RunLateUpdate();
    world.RunFrameEndSystems();
    Handheld::Update(Time::unscaledDeltaTime());

    if (render) render();
    world.RunOnGUI();
    world.RunEndOfFrameWaits();
    world.EndFrame();
}

}  // namespace yc
