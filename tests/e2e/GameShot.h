#pragma once
// Runs the real game in a window to one frame and loads that frame's picture: a fresh data folder
// with the first bow and arrow equipped (as the shop leaves a first run) and any further store keys,
// an input script played from the first frame.
#include <gtest/gtest.h>

#include <chrono>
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
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace yc::test {

struct GameShot {
    std::string input;       // the input script
    std::int64_t frame = 0;  // the frame whose picture is taken
    std::string size{};      // the window, WxH; empty for the game's own size
    std::string scene = "4";
    std::string level{};                              // --level, when not empty
    std::vector<std::pair<std::string, int>> keys{};  // store keys set before the run
};

// The GL driver unloads its libraries when the window closes, so a sanitizer build's leak checker could
// not name what the driver keeps; our own code's leaks are checked by the window tests.
inline std::vector<std::string> EnvironmentWithoutLeakChecks() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    return env;
}

// Empty when the game failed (the failure is reported).
inline std::optional<Bitmap> TakeGameShot(const std::string& game, const GameShot& shot, const std::string& png) {
    TempDir data("game-shot");
    if (const auto opened = PlayerPrefs::Open(data.path() / "settings.db"); !opened) {
        ADD_FAILURE() << opened.Error();
        return std::nullopt;
    }
    PlayerPrefs::SetInt("UseBow", 1);
    PlayerPrefs::SetInt("UseArrow", 1);
    for (const auto& [key, value] : shot.keys) PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Close();

    std::error_code ignored;
    std::filesystem::remove(png, ignored);
    std::vector<std::string> args = {
        game,       "--scene",      shot.scene, "--data-dir", data.path().string(),      "--input",
        shot.input, "--screenshot", png,        "--at",       std::to_string(shot.frame)};
    if (!shot.level.empty()) args.insert(args.end(), {"--level", shot.level});
    if (!shot.size.empty()) args.insert(args.end(), {"--size", shot.size});
    const pid_t pid = StartProgram(args, EnvironmentWithoutLeakChecks(), data.path() / "output.txt");
    const int status = WaitForExit(pid, std::chrono::seconds(120));
    if (status != 0) {
        ADD_FAILURE() << "yewcrest ended with status " << status << " for the frame " << shot.frame;
        return std::nullopt;
    }
    Result<Bitmap> picture = Bitmap::LoadPng(png);
    if (!picture) {
        ADD_FAILURE() << picture.Error();
        return std::nullopt;
    }
    return std::move(*picture);
}

}  // namespace yc::test
