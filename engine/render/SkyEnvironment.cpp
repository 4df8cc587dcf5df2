/*
 * Finds the active scene's lighting by scanning its objects in list order, so that order decides
 * which of several enabled ones is used.
 */
#include "engine/render/SkyEnvironment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace yc {

const SkyEnvironment* SkyEnvironment::Active() {
    for (const auto& object : World::Get().activeScene().objects()) {
        if (object->destroyPending()) continue;
        if (const SkyEnvironment* sky = object->GetComponent<SkyEnvironment>(); sky && sky->isActiveAndEnabled())
            return sky;
    }
    return nullptr;
}

}  // namespace yc
