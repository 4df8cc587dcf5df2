#pragma once
// One frame of the game, in the engine's fixed order:
//  1. input events are read; input systems (the UI event system) see them first
//  2. fixed steps while the accumulator holds a step: FixedUpdate, physics, trigger
//     callbacks, fixed-step waits
//  3. actions handed to the main thread (MainThreadExecutor), then Update  4. delayed calls, then coroutines  5.
//  animators  6. LateUpdate
//  7. drawing, OnGUI, end-of-frame waits  8. destroyed objects removed, scene loads
#include <functional>

namespace yc {

class FrameLoop {
public:
    // Feeds this frame's input between the clearing of last frame's edges and the frame.
    using InputFeeder = std::function<void()>;
    using Renderer = std::function<void()>;
    void Step(float realFrameSeconds, const InputFeeder& feedInput, const Renderer& render);
};

}  // namespace yc
