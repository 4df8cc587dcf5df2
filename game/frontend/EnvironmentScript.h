#pragma once
// Dresses a play scene on its first frame as the place the match chose (GameManager::
// Selected_Environment, 0 to 7): a copy of that environment at its marker, its sky, and its weather
// (snow in 2, rain in 4 to 6). A number outside 0 to 7 shows environment 0 with no weather.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Environment.h"

namespace yc {

class GameObject;
class SkyEnvironment;
class Transform;

class EnvironmentScript : public Behaviour {
public:
    static constexpr int kEnvironmentCount = 8;

    // One template, marker and sky per environment number, 0 to 7.
    std::vector<Prefab> Environment;
    std::vector<Ref<Transform>> EnvPoint;
    std::vector<yc::Environment> Skybox;
    // The scene's sky: it takes Skybox[Env].
    Ref<SkyEnvironment> Sky;
    Ref<GameObject> Rain;  // hidden by default
    Ref<GameObject> Snow;  // hidden by default

    int environmentInUse() const { return Env; }
    // The copy placed on the first frame, or null.
    GameObject* placed() const { return placed_.Get(); }

    // Which weather an environment number brings.
    static bool Snows(int environment) { return environment == 2; }
    static bool Rains(int environment) { return environment >= 4 && environment <= 6; }

    void Start() override;

private:
    int Env = 0;
    Ref<GameObject> placed_;
};

}  // namespace yc
