// A purchase survives the program being killed right after it: the real program, headless, opens the
// shop and buys bow 2 from an input script, runs on, and is killed with SIGKILL the moment the bow is in
// the store's file; the file then holds the balance less the price too, never the one without the other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

TEST(PurchaseKill, AKillRightAfterAPurchaseKeepsTheItemAndTheCoinsSpent) {
    test::TempDir dir("purchase-kill");
    ASSERT_TRUE(test::Succeeded(PlayerPrefs::Open(dir.path() / "settings.db")));
    PlayerPrefs::SetInt("TotalCoins", 6000);
    PlayerPrefs::Close();

    // The menu's Shop button, then bow 2's Buy button, where the 1280x720 menu lays them out.
    const fs::path script = dir.path() / "buy.txt";
    std::ofstream(script) << "5 down 0.867 0.667\n6 up 0.867 0.667\n10 down 0.3125 0.458\n11 up 0.3125 0.458\n";
    const pid_t pid = test::StartProgram({YC_BINARY, "--headless", "--scene", "1", "--data-dir", dir.path().string(),
                                          "--input", script.string(), "--frames", "100000000"},
                                         std::nullopt, dir.path() / "out.txt");
    ASSERT_GT(pid, 0);
    // Killed as soon as the bow is in the file, while the program runs on (its last frame is far off).
    const auto bought = [&] {
        (void)PlayerPrefs::Open(dir.path() / "settings.db");
        const bool yes = PlayerPrefs::GetInt("Bow2") == 1;
        PlayerPrefs::Close();
        return yes;
    };
    for (int i = 0; i < 600 && !bought(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program ended by itself before the kill";

    ASSERT_TRUE(test::Succeeded(PlayerPrefs::Open(dir.path() / "settings.db")));
    EXPECT_EQ(PlayerPrefs::GetInt("Bow2"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1000);
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace yc
