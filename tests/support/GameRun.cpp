#include "tests/support/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "engine/platform/PlayerPrefs.h"

namespace yc::test {

namespace fs = std::filesystem;

fs::path GameRun::Program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "yewcrest"; }

fs::path GameRun::Script(std::string_view name) {
    return fs::path(__FILE__).parent_path().parent_path() / "scenarios" / "data" / name;
}

void GameRun::SetInts(std::initializer_list<std::pair<std::string_view, int>> keys) {
    std::string error;
    if (!PlayerPrefs::Open(dir() / "settings.db", &error)) return;
    for (const auto& [key, value] : keys) PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Close();
}

int GameRun::Run(const std::string& arguments) {
    const std::string command = Program().string() + " --headless --data-dir '" + dir().string() + "' " + arguments +
                                " > '" + (dir() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GameRun::Output() const { return ReadFileBytes(dir() / "out.txt"); }

int GameRun::CountLogLines(std::string_view line) const {
    int n = 0;
    std::istringstream in(ReadFileBytes(dir() / "player.log"));
    for (std::string l; std::getline(in, l);) n += l == line ? 1 : 0;
    return n;
}

}  // namespace yc::test
