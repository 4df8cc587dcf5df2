#pragma once
// The game's scenes, one row each, in build-index order: the index is the row's place in the table.
// The menu, the splash, the level list and the match's menu buttons load scenes through these rows;
// game/scenes/GameScenes.cpp registers a builder for each.
#include <array>
#include <cstddef>
#include <string_view>

namespace yc {

enum class SceneId { Splash, Menu, Distance, TimeAttack, Level, TwoPlayer };

class SceneTable {
public:
    struct Row {
        SceneId id;
        std::string_view name;  // what SceneManager::LoadScene(name) and the command line's --scene take
    };

    static constexpr std::array<Row, 6> kRows{{
        {.id = SceneId::Splash, .name = "Splash"},
        {.id = SceneId::Menu, .name = "0_Menu"},
        {.id = SceneId::Distance, .name = "Distance_Mode"},
        {.id = SceneId::TimeAttack, .name = "Time_Attack_Mode"},
        {.id = SceneId::Level, .name = "My_Arcade_Mode"},
        {.id = SceneId::TwoPlayer, .name = "1v1_Mode"},
    }};
    static constexpr int kCount = static_cast<int>(kRows.size());

    static constexpr int Index(SceneId id) { return static_cast<int>(id); }
    static constexpr std::string_view Name(SceneId id) { return kRows[static_cast<std::size_t>(id)].name; }

    static constexpr bool InIndexOrder() {
        for (std::size_t i = 0; i < kRows.size(); ++i)
            if (static_cast<std::size_t>(kRows[i].id) != i) return false;
        return true;
    }
};
static_assert(SceneTable::InIndexOrder(), "a scene's row sits at its build index");

}  // namespace yc
