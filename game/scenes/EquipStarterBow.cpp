#include "game/scenes/EquipStarterBow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"

namespace yc {

void EquipStarterBow::Start() { gameObject().SetActive(PlayerPrefs::GetInt("UseBow", 0) == 0); }

void EquipStarterBow::Equip() {
    PlayerPrefs::SetInt("UseBow", 1);
    PlayerPrefs::SetInt("UseBowStyle", 1);
    if (PlayerPrefs::GetInt("UseArrow", 0) == 0) {
        PlayerPrefs::SetInt("UseArrow", 1);
        PlayerPrefs::SetInt("UseArrowStyle", 1);
    }
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

}  // namespace yc
