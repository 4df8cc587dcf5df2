/*
 * Runs the built program as a child process on a private data folder and reads back the files left
 * there. SetInts belongs before Run: it closes the store again, so the keys are in place when the
 * child starts.
 */
#include "tests/support/GameRun.h"

#include <sstream>

#include "engine/platform/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"

namespace yc::test {

namespace fs = std::filesystem;

// The first parent_path drops the test program's name, the second its folder:
// build/tests/some_test leads to build/yewcrest.
fs::path GameRun::Program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "yewcrest"; }

fs::path GameRun::Script(std::string_view name) {
    return fs::path(YC_SCENARIO_DATA) / name;
}

void GameRun::SetInts(std::initializer_list<std::pair<std::string_view, int>> keys) {
    // If the store does not open, the run starts without these keys.
    if (!PlayerPrefs::Open(dir() / "settings.db")) return;
    for (const auto& [key, value] : keys) PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Close();
}

int GameRun::Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> args{Program().string(), "--headless", "--data-dir", dir().string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return WaitForExit(StartProgram(std::move(args), std::nullopt, dir() / "out.txt"), std::chrono::minutes(2));
}

std::string GameRun::Output() const { return ReadFileBytes(dir() / "out.txt"); }

int GameRun::CountLogLines(std::string_view line) const {
    int n = 0;
    std::istringstream in(ReadFileBytes(dir() / "player.log"));
    for (std::string l; std::getline(in, l);) n += l == line ? 1 : 0;
    return n;
}

}  // namespace yc::test
