#pragma once
// A fresh physics world per test, stepped by real frames of exactly one fixed step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Fwd.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace yc::test {

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsSystem::Install();
    }
    // Frames of one fixed step each, so n frames are n physics steps.
    void Steps(int n) { StepFrames(n, Time::kFixedDeltaTime); }
};

// Writes "receiver<other" for every trigger enter it hears, then runs `then` if set.
class TriggerRecorder : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> then;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + "<" + other.gameObject().name());
        if (then) then(other);
    }
};

inline GameObject& MakeObject(Scene& scene, const std::string& name, const Vector3& position,
                              Transform* parent = nullptr) {
    GameObject& o = scene.CreateGameObject(name);
    if (parent) o.transform().SetParent(parent, false);
    o.transform().SetPosition(position);
    return o;
}

}  // namespace yc::test
