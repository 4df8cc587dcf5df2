#pragma once
// Runs the real yewcrest program to a frame and loads its screenshot, for the screenshot tests that
// check the game's own window by its pixels.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Bitmap.h"

extern char** environ;

namespace yc::test {

// The strings as a null-ended array for posix_spawn; valid while the strings live.
inline std::vector<char*> CStrings(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Writes int keys into the settings store of a data folder before the game runs in it.
inline void SetStoreInts(const std::filesystem::path& dataDir,
                         std::initializer_list<std::pair<std::string_view, int>> keys) {
    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(dataDir / "settings.db", &error)) << error;
    for (const auto& [key, value] : keys) PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Close();
}

// Starts `game` with args and `--screenshot png --at frame`, waits for it and loads the picture; empty
// (with a test failure) when the game failed.
inline std::optional<Bitmap> GameScreenshot(const std::string& game, std::vector<std::string> args, std::int64_t frame,
                                            const std::string& png) {
    std::error_code ignored;
    std::filesystem::remove(png, ignored);
    args.insert(args.begin(), game);
    for (const std::string& a : {std::string("--screenshot"), png, std::string("--at"), std::to_string(frame)})
        args.push_back(a);
    // The GL driver unloads its libraries when the window closes, so the leak checker of a sanitizer
    // build could not name what the driver keeps; our own code's leaks are checked by the window tests,
    // which keep the driver loaded.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    std::vector<char*> argv = CStrings(args), envp = CStrings(env);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "could not start " << game;
        return std::nullopt;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "yewcrest ended with status " << status << " for the frame " << frame;
        return std::nullopt;
    }
    std::string error;
    auto picture = Bitmap::LoadPng(png, error);
    if (!picture) ADD_FAILURE() << error;
    return picture;
}

}  // namespace yc::test
