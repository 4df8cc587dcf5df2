/*
 * Applies the match's chosen environment once, in Start; the copy it places is kept for placed().
 */
#include "game/frontend/EnvironmentScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkyEnvironment.h"
#include "game/data/GameManager.h"

namespace yc {

void EnvironmentScript::Start() {
    const int chosen = GameManager::Instance().Selected_Environment;
    if (Places::Valid(chosen)) Env = chosen;
    if (GameObject* snow = Snow.Get()) snow->SetActive(Snows(chosen));
    if (GameObject* rain = Rain.Get()) rain->SetActive(Rains(chosen));

    const std::size_t i = static_cast<std::size_t>(Env);
    // Env rather than chosen picks the copy and sky: an invalid choice leaves it at 0. Each list
    // is checked on its own, so a missing marker or sky doesn't stop the copy.
    if (i < Environment.size() && Environment[i]) {
        const Transform* point = i < EnvPoint.size() ? EnvPoint[i].Get() : nullptr;
        placed_ =
            point ? &Environment[i].Instantiate(point->position(), point->rotation()) : &Environment[i].Instantiate();
    }
    if (SkyEnvironment* sky = Sky.Get())
        if (i < Skybox.size()) sky->environment = Skybox[i];
}

}  // namespace yc
