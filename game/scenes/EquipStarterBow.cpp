/*
 * Offers itself only while the stored bow choice is 0; pressing it saves a bow and reloads the
 * scene, so Start runs again and hides it.
 */
#include "game/scenes/EquipStarterBow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/PrefKeys.h"

namespace yc {

void EquipStarterBow::Start() { gameObject().SetActive(PlayerPrefs::GetInt(PrefKeys::kUseBow, 0) == 0); }

void EquipStarterBow::Equip() {
    PlayerPrefs::SetInt(PrefKeys::kUseBow, 1);
    PlayerPrefs::SetInt(PrefKeys::kUseBowStyle, 1);
    // An arrow chosen earlier keeps its style.
    if (PlayerPrefs::GetInt(PrefKeys::kUseArrow, 0) == 0) {
        PlayerPrefs::SetInt(PrefKeys::kUseArrow, 1);
        PlayerPrefs::SetInt(PrefKeys::kUseArrowStyle, 1);
    }
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

}  // namespace yc
