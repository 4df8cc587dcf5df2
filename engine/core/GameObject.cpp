/*
 * Keeps an object's components, active state and scene ownership in step, and delivers messages
 * and lookups. An object counts as active only when it and each ancestor have their own flag set,
 * so SetActive and AfterReparent compare that result before and after a change and call
 * PropagateActivation only when it flipped. Attach wakes a new behaviour by the same test. The
 * scene's list owns the object, and MoveToScene hands that ownership over for a whole subtree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace yc {

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {
    // The transform does not go through Attach, so its owner and type index are set here by hand.
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->typeIndex_ = ComponentTypes::Index<Transform>();
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components die in reverse order of creation; the transform goes last.
    while (components_.size() > 1) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent both results are false, so only the flag changes and no behaviour
    // is told.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    ChangeStamps::TouchActivation();
    // Indexing rereads the size on each pass, so a component added during a callback leaves no
    // dangling iterator.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* b = ComponentTypes::As<Behaviour>(components_[i].get())) {
            if (nowActive)
                b->Activate();
            else
                b->Deactivate();
        }
    for (std::size_t i = 0; i < transform_->children().size(); ++i) {
        GameObject& child = transform_->children()[i]->gameObject();
        // A child switched off by its own flag was inactive before and stays so, and its subtree
        // with it.
        if (child.activeSelf_) child.PropagateActivation(nowActive);
    }
}

void GameObject::AfterReparent(bool wasActive) {
    // The move comes before activation, so behaviours woken below already see the new scene.
    if (Transform* parent = transform_->parent(); parent && &parent->gameObject().scene() != scene_)
        MoveToScene(parent->gameObject().scene());
    const bool now = activeInHierarchy();
    if (now != wasActive) PropagateActivation(now);
}

void GameObject::MoveToScene(Scene& target) {
    if (&target == scene_) return;
    auto& from = scene_->objects_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // Holding the object here keeps it alive while its emptied slot is erased; the erase
            // invalidates the iterator, hence the break.
            std::unique_ptr<GameObject> owned = std::move(*it);
            from.erase(it);
            target.objects_.push_back(std::move(owned));
            break;
        }
    scene_ = &target;
    for (Transform* child : transform_->children()) child->gameObject().MoveToScene(target);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& c = *component;
    // typeid on the reference yields the runtime class, not Component.
    c.typeIndex_ = ComponentTypes::IndexOf(typeid(c));
    components_.push_back(std::move(component));
    ChangeStamps::TouchLayout();
    ChangeStamps::TouchActivation();
    if (auto* b = ComponentTypes::As<Behaviour>(&c)) {
        World::Get().AddBehaviour(*b);
        if (activeInHierarchy()) b->Activate();
    }
}

int GameObject::DeliverMessage(std::string_view method) {
    // Active state is not checked here, so SendMessage also reaches inactive objects;
    // DeliverBroadcast does its own check.
    int delivered = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* b = ComponentTypes::As<Behaviour>(components_[i].get());
        if (!b) continue;
        if (const MessageEntry* entry = FindMessage(b->Messages(), method)) {
            entry->call(*b);
            ++delivered;
        }
    }
    return delivered;
}

int GameObject::DeliverBroadcast(std::string_view method) {
    if (!activeInHierarchy()) return 0;
    int delivered = DeliverMessage(method);
    for (std::size_t i = 0; i < transform_->children().size(); ++i)
        delivered += transform_->children()[i]->gameObject().DeliverBroadcast(method);
    return delivered;
}

void GameObject::SendMessage(std::string_view method) {
    if (DeliverMessage(method) == 0)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver on " + name_);
}

void GameObject::BroadcastMessage(std::string_view method) {
    if (DeliverBroadcast(method) == 0)
        Debug::LogError("BroadcastMessage " + std::string(method) + " has no receiver below " + name_);
}

template <class F>
static GameObject* FindActive(F&& match) {
    GameObject* found = nullptr;
    World::Get().ForEachScene([&](Scene& scene) {
        // Returning from the callback ends one scene only, so later scenes are passed over here.
        if (found) return;
        for (const auto& o : scene.objects())
            if (!o->destroyPending() && match(*o) && o->activeInHierarchy()) {
                found = o.get();
                return;
            }
    });
    return found;
}

GameObject* GameObject::Find(std::string_view name) {
    return FindActive([&](const GameObject& o) { return o.name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindActive([&](const GameObject& o) { return o.tag() == tag; });
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    World::Get().ForEachScene([&](Scene& scene) {
        // Matches are appended; whatever out already holds stays.
        for (const auto& o : scene.objects())
            if (!o->destroyPending() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    });
}

}  // namespace yc
