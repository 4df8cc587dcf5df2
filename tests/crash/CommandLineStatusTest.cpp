// What the program says and returns for arguments it cannot use, as a shell or a launcher sees it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

struct Outcome {
    int status;
    std::string output;
};

// Each run gets a fresh folder, so nothing saved by one run reaches the next. The output is read
// into the result before dir is destroyed.
Outcome RunGame(std::vector<std::string> args, std::vector<std::string> env = {}) {
    test::TempDir dir{"command-line"};
    args.insert(args.begin(), {YC_BINARY, "--headless", "--frames", "2", "--data-dir", (dir.path() / "data").string()});
    // getenv gives null for an unset PATH, and a null must not be appended to a string.
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    const int status =
        test::WaitForExit(test::StartProgram(args, env, dir.path() / "out.txt"), std::chrono::seconds(60));
    return {status, test::ReadFileBytes(dir.path() / "out.txt")};
}

TEST(CommandLineStatus, ALevelOutsideTheCampaignIsABadArgument) {
    // 0 and 26 sit just outside the range, and 2147483647 is the largest 32-bit int; the run with
    // 25 below shows that the upper bound is included.
    for (const char* level : {"0", "-1", "26", "2147483647"}) {
        SCOPED_TRACE(level);
        const Outcome run = RunGame({"--level", level});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("--level needs a level number from 1 to 25"), std::string::npos) << run.output;
    }
    EXPECT_EQ(RunGame({"--level", "25"}).status, 0);
}

TEST(CommandLineStatus, ASceneNotInTheGameIsABadArgument) {
    // 6 is one past the last number accepted below, 99999999999 does not fit in 32 bits, and
    // 0_menu differs from the accepted 0_Menu only in case, so names must match exactly.
    for (const char* scene : {"6", "-1", "99999999999", "Nope", "0_menu"}) {
        SCOPED_TRACE(scene);
        const Outcome run = RunGame({"--scene", scene});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("no scene"), std::string::npos) << run.output;
    }
    EXPECT_EQ(RunGame({"--scene", "5"}).status, 0);
    EXPECT_EQ(RunGame({"--scene", "0_Menu"}).status, 0);
}

TEST(CommandLineStatus, BadAdSettingsAreABadArgumentFromTheEnvironmentToo) {
    const Outcome flag = RunGame({"--ads", "fill=2"});
    // No flag is passed here, so the bad value can come only from the variable, and the message
    // has to name it.
    const Outcome env = RunGame({}, {"YEWCREST_ADS=fill=2"});
    EXPECT_EQ(flag.status, 2) << flag.output;
    EXPECT_EQ(env.status, 2) << env.output;
    EXPECT_NE(env.output.find("$YEWCREST_ADS: "), std::string::npos) << env.output;
}

TEST(CommandLineStatus, TheErrorIsOneLineWhateverBytesTheArgumentHolds) {
    const Outcome run = RunGame({std::string("--bad\nwarning: forged\x1b[2J\xff") + "\\"});
    EXPECT_EQ(run.status, 2);
    // The whole output is compared, so an extra line or a raw control byte fails. The newline
    // becomes \n, bytes 1b and ff become \x1b and \xff, and the backslash is doubled to tell it
    // from an escape.
    EXPECT_EQ(run.output,
              "yewcrest: unknown argument '--bad\\nwarning: forged\\x1b[2J\\xff\\\\' (see yewcrest --help)\n");
    // Letters beyond ASCII are text, not bytes to escape.
    EXPECT_NE(RunGame({"--data-dir", ""}).output.find("--data-dir needs a folder"), std::string::npos);
    EXPECT_NE(RunGame({"--scene", "Ångström"}).output.find("no scene 'Ångström'"), std::string::npos);
}

}  // namespace
}  // namespace yc
