// yewcrest-balance-run: one run of the balance report. Plays one level of one mode headless
// at one skill and prints one CSV line; scripts/balance starts one of these per run, on
// every core. The same arguments print the same line.
//
//   yewcrest-balance-run --list
//   yewcrest-balance-run --mode MODE --level N --calibrate
//   yewcrest-balance-run --mode MODE --level N --skill NAME --seed K [--aim X,Y,...] [--record FILE]
//
// --list prints the modes (with their level range) and the skills, a row a line.
// --calibrate prints the mode, the level and the aim that a run can be given with --aim;
// without --aim a run calibrates itself first, to the same numbers.
// --record writes the run's pointer events as a yewcrest --input script.
// A run prints: mode,level,skill,seed,won,score,goal,arrows_left,shots,frames,rival_score,cut_short
// (score is the metres reached in the distance mode; won and rival_score are player 1's win
// and player 2's score in the two-player mode, 0 elsewhere; cut_short is 1 when the match
// had not ended by the player's time limit).
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/match/ControllerArcade.h"
#include "tools/balance/DistancePlayer.h"
#include "tools/balance/LevelModePlayer.h"
#include "tools/balance/TimeAttackPlayer.h"
#include "tools/balance/TwoPlayersPlayer.h"

namespace {

using namespace yc::balance;

// A match type the report covers: its levels, and how a player calibrates and plays one.
// Covering another mode is one more row here, with a player of its own.
struct Mode {
    std::string_view name;
    int firstLevel, lastLevel;
    std::size_t aimNumbers;  // how many numbers its calibration gives
    Aim (*calibrate)(int level);
    RunResult (*play)(int level, const Aim& aim, const Skill& skill, AimError& error);
};

const Mode kModes[] = {
    {.name = "level",
     .firstLevel = 1,
     .lastLevel = yc::ControllerArcade::kLevelCount,
     .aimNumbers = 3,
     .calibrate = [](int level) { return LevelModePlayer().Calibrate(level); },
     .play = [](int level, const Aim& aim, const Skill& skill,
                AimError& error) { return LevelModePlayer().Play(level, aim, skill, error); }},
    // The other modes are one sample match each, played as level 1.
    {.name = "time-attack",
     .firstLevel = 1,
     .lastLevel = 1,
     .aimNumbers = 5,
     .calibrate = [](int) { return TimeAttackPlayer().Calibrate(); },
     .play = [](int, const Aim& aim, const Skill& skill,
                AimError& error) { return TimeAttackPlayer().Play(aim, skill, error); }},
    {.name = "distance",
     .firstLevel = 1,
     .lastLevel = 1,
     .aimNumbers = 3 * DistancePlayer::kGridPoints,
     .calibrate = [](int) { return DistancePlayer().Calibrate(); },
     .play = [](int, const Aim& aim, const Skill& skill,
                AimError& error) { return DistancePlayer().Play(aim, skill, error); }},
    {.name = "two-players",
     .firstLevel = 1,
     .lastLevel = 1,
     .aimNumbers = 2,
     .calibrate = [](int) { return TwoPlayersPlayer().Calibrate(); },
     .play = [](int, const Aim& aim, const Skill& skill,
                AimError& error) { return TwoPlayersPlayer().Play(aim, skill, error); }},
};

struct Options {
    bool list = false;
    bool calibrate = false;
    const Mode* mode = nullptr;
    int level = 0;
    const Skill* skill = nullptr;
    std::optional<std::uint64_t> seed;
    std::optional<Aim> aim;
    std::optional<std::string> record;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<Aim> ParseAim(std::string_view text) {
    Aim aim;
    while (!text.empty()) {
        const std::size_t comma = std::min(text.find(','), text.size());
        // strtof reads every form %.9g writes, so an aim passed back is bit for bit the one printed.
        const std::string field(text.substr(0, comma));
        char* end = nullptr;
        const float value = std::strtof(field.c_str(), &end);
        if (field.empty() || end != field.c_str() + field.size()) return std::nullopt;
        aim.push_back(value);
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    if (aim.empty()) return std::nullopt;
    return aim;
}

const Mode* FindMode(std::string_view name) {
    for (const Mode& m : kModes)
        if (m.name == name) return &m;
    return nullptr;
}

// An error message, or nothing when the arguments make a run, a calibration or a list.
std::optional<std::string> Parse(const std::vector<std::string_view>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--list") {
            o.list = true;
            continue;
        }
        if (a == "--calibrate") {
            o.calibrate = true;
            continue;
        }
        if (i + 1 >= args.size()) return "'" + std::string(a) + "' is unknown or misses its value";
        const std::string_view v = args[++i];
        if (a == "--mode") {
            if (!(o.mode = FindMode(v))) return "no mode '" + std::string(v) + "' (see --list)";
        } else if (a == "--level") {
            if (!ParseNumber(v, o.level)) return "--level wants a number, not '" + std::string(v) + "'";
        } else if (a == "--skill") {
            if (!(o.skill = FindSkill(v))) return "no skill '" + std::string(v) + "' (see --list)";
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseNumber(v, seed)) return "--seed wants a whole number, not '" + std::string(v) + "'";
            o.seed = seed;
        } else if (a == "--record") {
            o.record = std::string(v);
        } else if (a == "--aim") {
            if (!(o.aim = ParseAim(v))) return "--aim wants numbers separated by commas, not '" + std::string(v) + "'";
        } else {
            return "unknown argument '" + std::string(a) + "'";
        }
    }
    if (o.list) return std::nullopt;
    if (!o.mode) return "--mode is missing (see --list)";
    if (o.level < o.mode->firstLevel || o.level > o.mode->lastLevel)
        return "--level of mode " + std::string(o.mode->name) + " is " + std::to_string(o.mode->firstLevel) + ".." +
               std::to_string(o.mode->lastLevel);
    if (o.calibrate) return std::nullopt;
    if (!o.skill) return "--skill is missing (see --list)";
    if (!o.seed) return "--seed is missing";
    if (o.aim && o.aim->size() != o.mode->aimNumbers)
        return "--aim of mode " + std::string(o.mode->name) + " is " + std::to_string(o.mode->aimNumbers) +
               " numbers, as --calibrate prints them";
    return std::nullopt;
}

void PrintList() {
    for (const Mode& m : kModes)
        std::printf("mode %.*s %d %d\n", static_cast<int>(m.name.size()), m.name.data(), m.firstLevel, m.lastLevel);
    for (const Skill& s : kSkills)
        std::printf("skill %.*s %g %g\n", static_cast<int>(s.name.size()), s.name.data(), s.dragErrorViewport,
                    s.holdErrorSeconds);
}

std::string AimText(const Aim& aim) {
    std::string text;
    char number[32];
    for (const float v : aim) {
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>(v));
        text += (text.empty() ? "" : ",") + std::string(number);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    Options o;
    if (const auto error = Parse(args, o)) {
        std::fprintf(stderr, "yewcrest-balance-run: %s\n", error->c_str());
        return 2;
    }
    if (o.list) {
        PrintList();
        return 0;
    }
    const std::string mode(o.mode->name);
    if (o.calibrate) {
        std::printf("%s,%d,%s\n", mode.c_str(), o.level, AimText(o.mode->calibrate(o.level)).c_str());
        return 0;
    }
    const Aim aim = o.aim ? *o.aim : o.mode->calibrate(o.level);
    AimError error(o.mode->name, o.level, o.skill->name, *o.seed);
    const RunResult r = o.mode->play(o.level, aim, *o.skill, error);
    if (o.record) {
        std::FILE* file = std::fopen(o.record->c_str(), "w");
        const bool written = file && std::fputs(r.script.c_str(), file) >= 0;
        if (file && std::fclose(file) != 0) file = nullptr;
        if (!written || !file) {
            std::fprintf(stderr, "yewcrest-balance-run: cannot write %s\n", o.record->c_str());
            return 1;
        }
    }
    // One line in one write, so the lines of parallel runs never mix.
    std::printf("%s,%d,%.*s,%llu,%d,%.10g,%d,%d,%d,%ld,%d,%d\n", mode.c_str(), o.level,
                static_cast<int>(o.skill->name.size()), o.skill->name.data(), static_cast<unsigned long long>(*o.seed),
                r.won ? 1 : 0, r.score, r.goal, r.arrowsLeft, r.shots, r.frames, r.rivalScore, r.cutShort ? 1 : 0);
    return 0;
}
