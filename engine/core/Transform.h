#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
// World values are derived from the parents when first read after a change of this transform or
// of one above it, and kept until the next such change.
#include <string_view>
#include <vector>

#include "engine/core/ChangeStamps.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace yc {

enum class Space { Self, World };

class Transform final : public Component {
public:
    // Local values, relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    // A setter given the value the transform already has changes nothing, so it tells no one: a tween
    // holding its end value or a layout putting a label back where it stands costs no re-derivation.
    void SetLocalPosition(const Vector3& p) { SetIfChanged(localPosition_, p, true); }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { SetIfChanged(localRotation_, glm::normalize(q), false); }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetIfChanged(localRotation_, Euler(degrees), false); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { SetIfChanged(localScale_, s, false); }

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * kForward; }
    Vector3 up() const { return rotation() * kUp; }
    Vector3 right() const { return rotation() * kRight; }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world pose under the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();
    int GetSiblingIndex() const;

private:
    friend class GameObject;
    friend class UILayout;
    // Every change of a local value or of the parent ends here: the world values of this transform
    // and of everything below it are derived again when next read, and the UI layout, which skips
    // its work when none of the transforms it drives has changed, hears of it.
    // `moved` says the local position changed, not only the turn or the scale.
    void Touched(bool moved) {
        InvalidateWorld();
        if (layoutWatched_) ChangeStamps::TouchLayoutPose(*this, moved);
    }
    template <class T>
    void SetIfChanged(T& local, const T& value, bool moved) {
        if (local == value) return;
        local = value;
        Touched(moved);
    }
    // A transform whose world values are stale has stale descendants too (a child's are derived
    // from its parent's), so the walk stops at the first one already stale.
    void InvalidateWorld() {
        if (!worldValid_) return;
        worldValid_ = false;
        for (Transform* child : children_) child->InvalidateWorld();
    }
    void UpdateWorld() const;
    bool layoutWatched_ = false;  // set once the UI layout has walked this transform
    // The world values as last derived, valid while worldValid_ is set.
    mutable bool worldValid_ = false;
    mutable Matrix4 worldMatrix_{1};
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;  // owned by the same hierarchy, so never dangling
    std::vector<Transform*> children_;
};

}  // namespace yc
