/*
 * Keeps one process-wide clock of game time and real time. BeginFrame adds the frame length to
 * both and to an accumulator, which TakeFixedStep then spends in steps of 0.02 s until it returns
 * false. Between a taken step and that false, or a call to EndFixedSteps, deltaTime answers with
 * the fixed step instead of the frame length.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace yc {
namespace {

struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() { return TheClock().inFixedStep ? kFixedDeltaTime : TheClock().deltaTime; }
float Time::unscaledDeltaTime() { return TheClock().unscaledDeltaTime; }
float Time::timeScale() { return TheClock().timeScale; }
void Time::SetTimeScale(float scale) { TheClock().timeScale = std::max(0.0f, scale); }
double Time::time() { return TheClock().time; }
double Time::unscaledTime() { return TheClock().unscaledTime; }
std::int64_t Time::frameCount() { return TheClock().frameCount; }
bool Time::inFixedTimeStep() { return TheClock().inFixedStep; }

void Time::BeginFrame(float realFrameSeconds) {
    Clock& c = TheClock();
    // The cap also bounds the fixed steps after a stall: a frame of 2 s at time scale 1 adds 1/3
    // s, room for 16 steps and not 100.
    c.unscaledDeltaTime = std::clamp(realFrameSeconds, 0.0f, kMaximumDeltaTime);
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += c.unscaledDeltaTime;
    c.fixedAccumulator += c.deltaTime;
    ++c.frameCount;
}

bool Time::TakeFixedStep() {
    Clock& c = TheClock();
    // A small tolerance keeps 0.02 s frames from skipping a step to rounding.
    if (c.fixedAccumulator + 1e-7 < kFixedDeltaTime) {
        c.inFixedStep = false;
        return false;
    }
    // The remainder carries over: 0.05 s gives two steps and leaves 0.01 s for the next frame.
    c.fixedAccumulator -= kFixedDeltaTime;
    c.inFixedStep = true;
    return true;
}

void Time::EndFixedSteps() { TheClock().inFixedStep = false; }

void Time::Reset() { TheClock() = Clock{}; }

}  // namespace yc
