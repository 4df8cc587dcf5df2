#include "game/scenes/FrontEndScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/SplashScript.h"
#include "game/scenes/AdsManagerObject.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiKit.h"

namespace yc {

namespace {
constexpr Color kBackdrop{0.12f, 0.2f, 0.14f, 1.0f};
constexpr Color kTitle{1.0f, 0.86f, 0.45f, 1.0f};
}  // namespace

void FrontEndScenes::BuildSplash(Scene& scene) {
    SceneKit::Child(scene, nullptr, "Splash").AddComponent<SplashScript>();
    AdsManagerObject::Build(scene);
    GameObject& canvas = UiKit::MakeCanvas(scene, "Canvas").gameObject();
    UiKit::FullPanel(scene, canvas, "Backdrop", kBackdrop);
    UiKit::Label(scene, canvas, "Title", "Yewcrest", {{0.5f, 0.5f}, {0, 40}, {900, 140}}, 110, TextAnchor::MiddleCenter,
                 kTitle, true);
    UiKit::Label(scene, canvas, "Subtitle", "archery", {{0.5f, 0.5f}, {0, -60}, {900, 60}}, 40);
}

}  // namespace yc
