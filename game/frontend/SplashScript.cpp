/*
 * Start queues NextScene by name, so that string must match the entry in Messages. The time scale
 * is set to 1 first because the delay counts game time.
 */
#include "game/frontend/SplashScript.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/match/SceneTable.h"

namespace yc {

std::span<const MessageEntry> SplashScript::Messages() const {
    static constexpr MessageEntry table[] = {YC_MESSAGE(SplashScript, NextScene)};
    return table;
}

void SplashScript::Start() {
    Time::SetTimeScale(1);
    Invoke("NextScene", 3);
}

void SplashScript::NextScene() { SceneManager::LoadScene(SceneTable::Index(SceneId::Menu)); }

}  // namespace yc
