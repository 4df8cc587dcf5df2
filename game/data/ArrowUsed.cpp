/*
 * Turns the stored one-based arrow number into a list index and activates that model; 0, the
 * default, or a number past the list activates nothing.
 */
#include "game/data/ArrowUsed.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/PrefKeys.h"

namespace yc {

void ArrowUsed::Awake() {
    const int arrow = PlayerPrefs::GetInt(PrefKeys::kUseArrow, 0);
    if (arrow < 1 || arrow > static_cast<int>(Arrow.size())) return;
    if (GameObject* model = Arrow[static_cast<std::size_t>(arrow - 1)].Get()) model->SetActive(true);
}

}  // namespace yc
