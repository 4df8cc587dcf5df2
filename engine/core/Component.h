#pragma once
// A piece of a game object. Components are owned by their object and die with it.
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace yc {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class ComponentTypes;
    GameObject* gameObject_ = nullptr;
    int typeIndex_ = -1;  // of the complete type, set when attached; see ComponentTypes
};

}  // namespace yc
