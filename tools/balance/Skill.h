#pragma once
// How steady a player's hand is: the spread of the error the balance player adds to the
// ideal shot, in the units a hand works in. A skill is one row of kSkills.
#include <span>
#include <string_view>

namespace yc::balance {

struct Skill {
    std::string_view name;
    // Standard deviation of the release point, per axis, in viewport fractions (0..1 across
    // the screen); the drag is measured from the press at the screen centre.
    float dragErrorViewport;
    // Standard deviation of the moment of release, in real seconds: against a moving target
    // the arrow leaves early or late.
    float holdErrorSeconds;
};

// From the steadiest hand to the shakiest; the report keeps this order.
inline constexpr Skill kSkills[] = {
    {.name = "expert", .dragErrorViewport = 0.0005f, .holdErrorSeconds = 0.01f},
    {.name = "practised", .dragErrorViewport = 0.001f, .holdErrorSeconds = 0.03f},
    {.name = "casual", .dragErrorViewport = 0.002f, .holdErrorSeconds = 0.06f},
    {.name = "novice", .dragErrorViewport = 0.004f, .holdErrorSeconds = 0.12f},
};

// The row of that name, or null.
inline const Skill* FindSkill(std::string_view name) {
    for (const Skill& s : kSkills)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace yc::balance
