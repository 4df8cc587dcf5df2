#pragma once
// Runs the real game in a window to one frame and loads that frame's picture: a fresh data folder
// with the first bow and arrow equipped (as the shop leaves a first run) and any further store keys,
// the level mode unless told, an input script played from the first frame.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Bitmap.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace yc::test {

struct GameShot {
    std::string input;              // the input script
    std::int64_t frame = 0;         // the frame whose picture is taken
    std::string size = "1280x720";  // the window, WxH
    std::string scene = "4";
    std::string level = "1";
    std::vector<std::pair<std::string, int>> keys{};  // store keys set before the run
};

inline void EquipTheFirstBowAndArrow(const std::filesystem::path& dataDir,
                                     const std::vector<std::pair<std::string, int>>& keys = {}) {
    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(dataDir / "settings.db", &error)) << error;
    PlayerPrefs::SetInt("UseBow", 1);
    PlayerPrefs::SetInt("UseArrow", 1);
    for (const auto& [key, value] : keys) PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Close();
}

// Empty when the game failed (the failure is reported).
inline std::optional<Bitmap> TakeGameShot(const std::string& game, const GameShot& shot, const std::string& png) {
    TempDir data("play-e2e");
    EquipTheFirstBowAndArrow(data.path(), shot.keys);
    std::error_code ignored;
    std::filesystem::remove(png, ignored);
    std::vector<std::string> args = {game,
                                     "--scene",
                                     shot.scene,
                                     "--level",
                                     shot.level,
                                     "--data-dir",
                                     data.path().string(),
                                     "--input",
                                     shot.input,
                                     "--size",
                                     shot.size,
                                     "--screenshot",
                                     png,
                                     "--at",
                                     std::to_string(shot.frame)};
    // The GL driver unloads its libraries when the window closes, so the leak checker of a sanitizer
    // build could not name what the driver keeps; our own code's leaks are checked by the window tests,
    // which keep the driver loaded.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "could not start " << game;
        return std::nullopt;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "yewcrest ended with status " << status << " for the frame " << shot.frame;
        return std::nullopt;
    }
    std::string error;
    auto picture = Bitmap::LoadPng(png, error);
    if (!picture) ADD_FAILURE() << error;
    return picture;
}

}  // namespace yc::test
