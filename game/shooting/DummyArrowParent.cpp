/*
 * Hangs its object under the one tagged "target" at start, if there is one.
 */
#include "game/shooting/DummyArrowParent.h"

#include "engine/core/GameObject.h"

namespace yc {

void DummyArrowParent::Start() {
    Parent_Object = GameObject::FindWithTag("target");
    if (GameObject* parent = Parent_Object.Get()) transform().SetParent(&parent->transform(), true);
}

}  // namespace yc
