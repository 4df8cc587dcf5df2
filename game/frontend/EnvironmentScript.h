#pragma once
// Dresses a play scene on its first frame as the place the match chose (GameManager::
// Selected_Environment, a row of Places): a copy of that environment at its marker, its sky, and the
// weather its row names. A number outside the table shows environment 0 with no weather.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Environment.h"
#include "game/assets/environments/Places.h"

namespace yc {

class GameObject;
class SkyEnvironment;
class Transform;

class EnvironmentScript : public Behaviour {
public:
    // One template, marker and sky per environment number.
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
    static bool Snows(int environment) { return WeatherOf(environment) == Places::Weather::Snow; }
    static bool Rains(int environment) { return WeatherOf(environment) == Places::Weather::Rain; }

    void Start() override;

private:
    static Places::Weather WeatherOf(int environment) {
        return Places::Valid(environment) ? Places::Of(environment).weather : Places::Weather::Clear;
    }
    int Env = 0;
    Ref<GameObject> placed_;
};

}  // namespace yc
