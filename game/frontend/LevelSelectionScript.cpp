#include "game/frontend/LevelSelectionScript.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"
#include "game/match/MatchTypes.h"
#include "game/match/SceneTable.h"

namespace yc {

void LevelSelectionScript::Start() {
    const int reached = PlayerPrefs::GetInt(PrefKeys::kUnlockLevel, 0);
    if (reached < 0) return;
    // Buttons 0 to reached: level 1 always, and each completed level opens the next. A value past the
    // list opens every button and nothing more.
    for (std::size_t i = 0; i < levels.size() && static_cast<int>(i) <= reached; ++i) {
        if (Button* button = levels[i].Get()) button->interactable = true;
        if (GameObject* lock = i < locks.size() ? locks[i].Get() : nullptr) lock->SetActive(false);
    }
}

void LevelSelectionScript::Levels(int level) {
    StartCoroutine(LoadYourAsyncScene());
    GameManager::Instance().Selected_Level = level;
    Debug::Log("Selected_Level = " + std::to_string(level));
    if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get())
        ads->ShowBanner(BannerType::SmallBanner, BannerPosition::Bottom);
}

Coroutine LevelSelectionScript::LoadYourAsyncScene() {
    if (GameObject* screen = Loading_Screen.Get()) screen->SetActive(true);
    loading_ = SceneManager::LoadSceneAsync(SceneTable::Name(MatchTypes::kLevel.scene));
    // The menu keeps drawing while the load runs; the scene switches by itself once it is done.
    while (loading_ && !loading_->isDone()) {
        Debug::Log("%: " + std::to_string(loading_->progress()));
        if (Image* bar = Loading_Bar.Get()) bar->SetFillAmount(loading_->progress());
        co_await NextFrame();
    }
}

}  // namespace yc
