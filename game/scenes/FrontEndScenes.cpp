/*
 * Builds the launch scene and the archery target that other scenes can reuse. BuildSplash puts the
 * splash script and the ads object in the scene first, then the sky, camera, meadow and target
 * that form the picture, and last the canvas with its two labels. BuildRangeTarget needs only a
 * scene and hands back the target's root, so a caller can place or change it further.
 */
#include "game/scenes/FrontEndScenes.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyEnvironment.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/MeshTarget.h"
#include "game/assets/Meshes.h"
#include "game/frontend/SplashScript.h"
#include "game/scenes/AdsManagerObject.h"
#include "game/scenes/Environments.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiKit.h"

namespace yc {

namespace {
constexpr Color kTitle{1.0f, 0.86f, 0.45f, 1.0f};
constexpr Color kRim{0.08f, 0.06f, 0.03f, 0.9f};
// From a little behind and beside the shooting line, looking down the lane at the target.
constexpr Vector3 kCameraAt{14, 2.1f, -4.5f};
// The turn belongs to the position above: 14 / tan 72° is about 4.5, the camera's sideways offset,
// so it faces the target's axis at x 0, z 0. Moving the camera means working out this angle again.
constexpr Vector3 kCameraTurn{-5, -72, 0};
}  // namespace

GameObject& FrontEndScenes::BuildRangeTarget(Scene& scene) {
    // One default geometry sizes the face, boss and pole and sets the root's height, so the parts
    // fit each other.
    const TargetGeometry face;
    GameObject& target = SceneKit::Child(scene, nullptr, "Target", {0, face.centreHeight, 0});
    for (auto [name, mesh] : {std::pair{"Face", Meshes::TargetFace(face)}, std::pair{"Boss", Meshes::TargetBoss(face)}})
        SceneKit::Child(scene, &target, name).AddComponent<MeshRenderer>().mesh = mesh;
    // Mast and foot are merged into a single mesh, so the pole needs one object and one renderer.
    MeshBuilder post;
    post.Add(MeshTarget::PoleMast(face)).Add(MeshTarget::PoleFoot(face));
    SceneKit::Child(scene, &target, "Pole").AddComponent<MeshRenderer>().mesh =
        std::make_shared<const Mesh>(post.Take());
    return target;
}

void FrontEndScenes::BuildSplash(Scene& scene) {
    SceneKit::Child(scene, nullptr, "Splash").AddComponent<SplashScript>();
    AdsManagerObject::Build(scene);

    // The picture behind the title: the meadow and its sky, a target at the end of the lane.
    SceneKit::Child(scene, nullptr, "SplashSky").AddComponent<SkyEnvironment>().environment = Environments::Sky(0);
    GameObject& camera =
        SceneKit::Tagged(SceneKit::Child(scene, nullptr, "Main Camera", kCameraAt, kCameraTurn), "MainCamera");
    camera.AddComponent<Camera>().fieldOfView = 50;
    // Place 0 goes with the Sky(0) set above; change both numbers together.
    Environments::Template(0).Instantiate();
    BuildRangeTarget(scene);

    GameObject& canvas = UiKit::MakeCanvas(scene, "Canvas").gameObject();
    Text& title = UiKit::Label(scene, canvas, "Title", "Yewcrest",
                               {.anchor = {0.5f, 1}, .position = {0, -95}, .size = {900, 140}},
                               {.fontSize = 110, .color = kTitle, .bold = true});
    title.outlineColor = kRim;
    title.outlineWidth = 3;
    Text& subtitle = UiKit::Label(scene, canvas, "Subtitle", "archery",
                                  {.anchor = {0.5f, 1}, .position = {0, -175}, .size = {900, 60}}, {.fontSize = 40});
    subtitle.outlineColor = kRim;
}

}  // namespace yc
