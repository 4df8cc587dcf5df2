/*
 * Resetting assigns over the one instance, so references held to it stay valid.
 */
#include "game/data/GameManager.h"

namespace yc {

GameManager& GameManager::Instance() {
    static GameManager record;
    return record;
}

void GameManager::ResetForTests() { Instance() = GameManager{}; }

}  // namespace yc
