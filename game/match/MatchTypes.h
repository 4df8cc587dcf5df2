#pragma once
// The four match types, one row each: the number the menu writes to GameManager::Game_Mode, the
// shared rules row, the scene it plays in, the menu's message that loads that scene after the
// loading screen, the start panel's title and the menu button's label. The menu, the shop's way back to a match and the
// mode scenes read these rows.
#include <array>
#include <string_view>

#include "game/match/ModeRules.h"
#include "game/match/SceneTable.h"

namespace yc {

struct MatchType {
    int gameMode;  // GameManager::Game_Mode; 0 is no match chosen yet
    const ModeRules* rules;
    SceneId scene;
    std::string_view menuLoader;  // MenuController's message that loads the scene
    std::string_view title;       // the start panel's title
    std::string_view menuLabel;   // the menu button's label
};

class MatchTypes {
public:
    static constexpr MatchType kLevel{.gameMode = 1,
                                      .rules = &ModeRules::kLevel,
                                      .scene = SceneId::Level,
                                      .menuLoader = "Story_Mode",
                                      .title = "Level Mode",
                                      .menuLabel = "Levels"};
    static constexpr MatchType kTwoPlayer{.gameMode = 2,
                                          .rules = &ModeRules::kTwoPlayer,
                                          .scene = SceneId::TwoPlayer,
                                          .menuLoader = "Friendly_Mode",
                                          .title = "Two Players",
                                          .menuLabel = "Two Players"};
    static constexpr MatchType kDistance{.gameMode = 3,
                                         .rules = &ModeRules::kDistance,
                                         .scene = SceneId::Distance,
                                         .menuLoader = "Distance_Mode",
                                         .title = "Distance",
                                         .menuLabel = "Distance"};
    static constexpr MatchType kTimeAttack{.gameMode = 4,
                                           .rules = &ModeRules::kTimeAttack,
                                           .scene = SceneId::TimeAttack,
                                           .menuLoader = "Time_Mode",
                                           .title = "Time Attack",
                                           .menuLabel = "Time Attack"};
    static constexpr std::array<const MatchType*, 4> kAll{&kLevel, &kTwoPlayer, &kDistance, &kTimeAttack};

    // The row of a Game_Mode number, or null for none.
    static constexpr const MatchType* Find(int gameMode) {
        for (const MatchType* t : kAll)
            if (t->gameMode == gameMode) return t;
        return nullptr;
    }
};

}  // namespace yc
