#pragma once
// Game time and real time. Game time advances by the frame length (capped at
// kMaximumDeltaTime) times the time scale; at time scale 0 no fixed steps run
// and game-time waits hold.
#include <cstdint>

namespace yc {

class Time {
public:
    // Seconds of game time since the last frame; inside FixedUpdate, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale();
    static void SetTimeScale(float scale);
    // Seconds of game time since start.
    static double time();
    static double unscaledTime();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // The frame loop's side.
    static void BeginFrame(float realFrameSeconds);
    static bool TakeFixedStep();  // true while the accumulator holds a whole fixed step
    static void EndFixedSteps();
    static void Reset();
};

}  // namespace yc
