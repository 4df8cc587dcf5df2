/*
 * Derives world values from the local ones along the parent chain, and turns world values back
 * into local ones. Results are cached: readers go through UpdateWorld, and a changed local value
 * marks the cache stale down through the children. The world setters store nothing of their own;
 * they convert into the parent's space and write the local value. SetParent combines both
 * directions by reading the world pose, relinking, then writing the pose back.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace yc {

// Bringing the parent up to date first keeps the rule InvalidateWorld relies on: a valid transform
// has only valid ancestors, so a stale one has only stale descendants.
void Transform::UpdateWorld() const {
    if (worldValid_) return;
    const Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4(1), localScale_);
    if (parent_) {
        parent_->UpdateWorld();
        worldMatrix_ = parent_->worldMatrix_ * local;
        worldPosition_ = Vector3(parent_->worldMatrix_ * Vector4(localPosition_, 1));
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldMatrix_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldValid_ = true;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    SetIfChanged(localPosition_, parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition, true);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    const Quaternion q = glm::normalize(worldRotation);
    // Takes the parent's turn out of the wanted one: about a single axis, a parent at 90 degrees
    // and a world rotation of 120 give a local 30.
    SetIfChanged(localRotation_, parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q, false);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

Matrix4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    return Vector3(worldMatrix_ * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the World branch
        // multiplies on the left to turn about the world's.
        localRotation_ = glm::normalize(localRotation_ * turn);
        Touched(false);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // a transform cannot become its own descendant
    const bool wasActive = gameObject().activeInHierarchy();
    // The world pose has to be read before parent_ changes, since afterwards it would be derived
    // from the new parent. Reading it also makes this transform valid, so the InvalidateWorld
    // below does reach the descendants.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (layoutWatched_ || (parent_ && parent_->layoutWatched_) || (newParent && newParent->layoutWatched_))
        ChangeStamps::TouchLayout();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    InvalidateWorld();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1);
        // Divides out the parent's scale axis by axis: world 6 under 2 gives 3, under -2 gives -3.
        // The floor of 1e-6 keeps a zero parent scale from causing a division by zero.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale);
        Touched(true);
    }
    gameObject().AfterReparent(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name is taken and not reconsidered: if two children are called
        // 'a' and only the second holds 'b', 'a/b' finds nothing.
        for (Transform* child : at->children_)
            if (child->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace yc
