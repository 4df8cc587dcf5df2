#include "game/scenes/FrontEndScenes.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PrefKeys.h"
#include "game/frontend/SplashScript.h"
#include "game/match/GameManager.h"
#include "game/scenes/AdsManagerObject.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiKit.h"

namespace yc {

namespace {
constexpr Color kBackdrop{0.12f, 0.2f, 0.14f, 1.0f};
constexpr Color kTitle{1.0f, 0.86f, 0.45f, 1.0f};
constexpr int kLevels = 25;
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

void FrontEndScenes::BuildMenu(Scene& scene) {
    GameObject& canvas = UiKit::MakeCanvas(scene, "Canvas").gameObject();
    UiKit::MakeEventSystem(scene);
    UiKit::FullPanel(scene, canvas, "Backdrop", kBackdrop);
    UiKit::Label(scene, canvas, "Title", "Choose a level", {{0.5f, 1}, {0, -90}, {900, 90}}, 60,
                 TextAnchor::MiddleCenter, kTitle, true);
    const int open = std::min(kLevels, PlayerPrefs::GetInt(PrefKeys::kUnlockLevel, 0) + 1);
    for (int level = 1; level <= kLevels; ++level) {
        const int column = (level - 1) % 5, row = (level - 1) / 5;
        Button& button =
            UiKit::MakeButton(scene, canvas, "Level" + std::to_string(level), std::to_string(level),
                              {{0.5f, 0.5f}, {(column - 2) * 150.0f, 170 - row * 85.0f}, {120, 70}}, [level] {
                                  GameManager::Instance().Game_Mode = 1;
                                  GameManager::Instance().Selected_Level = level;
                                  SceneManager::LoadScene("My_Arcade_Mode");
                              });
        button.interactable = level <= open;
    }
    UiKit::MakeButton(scene, canvas, "Quit", "Quit", {{0.5f, 0}, {0, 60}, {220, 70}}, [] { Application::Quit(); });
}

}  // namespace yc
