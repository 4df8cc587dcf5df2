/*
 * Reads the equipped arrow and bow numbers from the settings store, where 0 or an absent key means
 * none, and shows either an error panel or the bow's model.
 */
#include "game/data/BowUsed.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/SoundController.h"

namespace yc {

namespace {
void ShowError(const Ref<GameObject>& panel) {
    if (GameObject* p = panel.Get()) p->SetActive(true);
    if (SoundController* sound = SoundController::data.Get()) sound->PlayErrorSound();
}
}  // namespace

void BowUsed::Start() {
    if (PlayerPrefs::GetInt(PrefKeys::kUseArrow, 0) == 0) {
        ShowError(Arrow_Error_Panel);
        return;
    }
    const int bow = PlayerPrefs::GetInt(PrefKeys::kUseBow, 0);
    if (bow == 0) {
        ShowError(Bow_Error_Panel);
        return;
    }
    // A stored number outside the list shows neither a model nor a panel.
    if (bow < 1 || bow > static_cast<int>(Bow.size())) return;
    if (GameObject* model = Bow[static_cast<std::size_t>(bow - 1)].Get()) model->SetActive(true);
}

}  // namespace yc
