#include "game/scenes/Environments.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkyEnvironment.h"
#include "game/assets/MeshMeadow.h"
#include "game/assets/environments/MeshPlaces.h"
#include "game/frontend/EnvironmentScript.h"
#include "game/scenes/PlaySceneLooks.h"
#include "game/scenes/SceneKit.h"

namespace yc {

namespace {

int Valid(int n) { return Places::Valid(n) ? n : 0; }

struct SharedPart {
    std::string name;
    std::shared_ptr<const Mesh> mesh;
};

// Each place's meshes are made the first time a scene asks for it and shared by every later copy.
const std::vector<SharedPart>& PartsOf(int place) {
    static std::array<std::vector<SharedPart>, Environments::kCount> cache;
    std::vector<SharedPart>& parts = cache[static_cast<std::size_t>(place)];
    if (parts.empty())
        for (MeshPlaces::Part& part : MeshPlaces::Build(place))
            parts.push_back({part.name, std::make_shared<const Mesh>(std::move(part.mesh))});
    return parts;
}

GameObject& BuildPlace(Scene& scene, int place) {
    GameObject& root = SceneKit::Child(scene, nullptr, std::string("Environment_") + MeshPlaces::Name(place));
    for (const SharedPart& part : PartsOf(place))
        SceneKit::Child(scene, &root, part.name).AddComponent<MeshRenderer>().mesh = part.mesh;
    return root;
}

}  // namespace

const char* Environments::Name(int n) { return Places::Of(n).name; }

Prefab Environments::Template(int n, const PlaySceneLayout& layout) {
    const int place = Valid(n);
    return Prefab(std::string("Environment_") + Name(place), [place, layout](Scene& scene) -> GameObject& {
        return place == 0 ? PlaySceneLooks::BuildMeadow(scene, layout) : BuildPlace(scene, place);
    });
}

Environment Environments::Sky(int n) { return Valid(n) == 0 ? MeshMeadow::Sky() : MeshPlaces::Sky(Valid(n)); }

EnvironmentScript& Environments::AddTo(Scene& scene, const PlaySceneLayout& layout) {
    GameObject& object = SceneKit::Child(scene, nullptr, "EnvironmentScript");
    EnvironmentScript& script = object.AddComponent<EnvironmentScript>();
    // The scene's one sky; the script gives it the chosen place's sky when the scene wakes.
    SkyEnvironment& sky = object.AddComponent<SkyEnvironment>();
    sky.environment = Sky(0);
    script.Sky = &sky;
    // Every place's meshes are laid out in the world's own frame, so all markers sit at the origin.
    GameObject& points = SceneKit::Child(scene, &object, "EnvPoints");
    for (int n = 0; n < kCount; ++n) {
        script.Environment.push_back(Template(n, layout));
        script.EnvPoint.emplace_back(&SceneKit::Child(scene, &points, "EnvPoint" + std::to_string(n)).transform());
        script.Skybox.push_back(Sky(n));
    }
    script.Rain = &PlaySceneLooks::BuildRain(scene, layout).gameObject();
    script.Snow = &PlaySceneLooks::BuildSnow(scene, layout).gameObject();
    return script;
}

}  // namespace yc
