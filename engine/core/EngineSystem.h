#pragma once
// A part of the engine that the frame loop steps: physics, animation, UI, audio, drawing.
// The world calls each registered system at its place in the frame.

namespace yc {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}                             // after input events are read
    virtual void OnPhysicsStep(float /*stepSeconds*/) {}  // after FixedUpdate, once per fixed step
    virtual void OnAnimate(float /*deltaSeconds*/) {}     // after delayed calls and coroutines
    virtual void OnFrameEnd() {}                          // after LateUpdate, before drawing
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnWorldReset() {}
};

}  // namespace yc
