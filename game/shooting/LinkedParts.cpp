/*
 * Gives the linked parts the requested state and the hidden ones its opposite, passing over empty
 * references.
 */
#include "game/shooting/LinkedParts.h"

#include "engine/core/GameObject.h"

namespace yc {

void LinkedParts::Show(bool shown) {
    for (const Ref<GameObject>& part : parts)
        if (GameObject* p = part.Get()) p->SetActive(shown);
    for (const Ref<GameObject>& other : hidden)
        if (GameObject* o = other.Get()) o->SetActive(!shown);
}

}  // namespace yc
