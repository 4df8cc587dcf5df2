#pragma once
// An object template: a builder that makes a fresh copy of an object and its
// children in a scene. Instantiate wraps the builder in a build, so the copy's
// components wake once all of it exists.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace yc {

class GameObject;
class Scene;
class Transform;

class Prefab {
public:
    using Builder = std::function<GameObject&(Scene&)>;
    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(builder_); }
    const std::string& name() const { return name_; }

    // A copy at the template's own pose, with no parent.
    GameObject& Instantiate() const;
    GameObject& Instantiate(const Vector3& position, const Quaternion& rotation) const;
    GameObject& Instantiate(Transform& parent) const;  // keeps the template's pose relative to parent

private:
    GameObject& Build() const;
    std::string name_;
    Builder builder_;
};

}  // namespace yc
