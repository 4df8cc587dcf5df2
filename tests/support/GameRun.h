#pragma once
// The real program run headless in a data folder of its own, as a bug report or a bot would run
// it: store keys set beforehand, then `yewcrest --headless --data-dir DIR ...`, then its log,
// store and save file read back.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempDir.h"

namespace yc::test {

class GameRun {
public:
    explicit GameRun(const std::string& label) : dir_(label) {}

    // The program, at the top of the build folder (the test programs are one level down).
    static std::filesystem::path Program();
    static bool ProgramExists() { return std::filesystem::exists(Program()); }
    // Input scripts kept beside the scenario tests.
    static std::filesystem::path Script(std::string_view name);

    // Writes integer store keys for the run to find.
    void SetInts(std::initializer_list<std::pair<std::string_view, int>> keys);
    // Runs `yewcrest --headless --data-dir DIR arguments...`; the exit status (-1 when it had to be
    // stopped after two minutes). Output goes to out.txt.
    int Run(const std::vector<std::string>& arguments);
    std::string Output() const;
    // Lines of player.log equal to line.
    int CountLogLines(std::string_view line) const;

    const std::filesystem::path& dir() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace yc::test
