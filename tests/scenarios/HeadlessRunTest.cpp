// The real program, run headless: its command line, a first run's files, a bad save file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/FileSystem.h"
#include "game/data/DataFileSerializer.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

int RunGame(const std::string& arguments, const std::filesystem::path& output) {
    const std::string command = std::string(YC_BINARY) + " " + arguments + " >" + output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    test::TempDir dir{"run"};
    std::filesystem::path out = dir.path() / "out.txt";
    std::filesystem::path data = dir.path() / "data";
    std::string DataArg() const { return "--data-dir " + data.string(); }
};

TEST_F(HeadlessRunTest, HelpAndBadArguments) {
    EXPECT_EQ(RunGame("--help", out), 0);
    EXPECT_NE(test::ReadFileBytes(out).find("--headless"), std::string::npos);
    for (const char* bad :
         {"--bogus", "--frames", "--frames -3", "--size 12", "--network maybe", "--screenshot a.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RunGame(bad, out), 2);
        const std::string text = test::ReadFileBytes(out);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    EXPECT_EQ(RunGame("--headless --scene 99 --frames 1 " + DataArg(), out), 1);
}

TEST_F(HeadlessRunTest, FirstRunLeavesTheDefaultsAndTheStore) {
    ASSERT_EQ(RunGame("--headless --scene 4 --frames 120 " + DataArg(), out), 0) << test::ReadFileBytes(out);
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(FileSystem::ReadFile(data / "gameData.dat", bytes, 4096, &error)) << error;
    EXPECT_EQ(bytes, DataFileSerializer::Serialize(DataFile{}));
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db"));
    EXPECT_TRUE(std::filesystem::exists(data / "player.log"));
}

TEST_F(HeadlessRunTest, BadSaveFilesAreReplacedWithOneLogLine) {
    for (const std::string& content : {std::string(), std::string("\x13\x37 not a save file at all \xff\xfe", 28)}) {
        SCOPED_TRACE(content.size());
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "gameData.dat", std::ios::binary) << content;
        ASSERT_EQ(RunGame("--headless --scene 4 --frames 5 " + DataArg(), out), 0) << test::ReadFileBytes(out);
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(FileSystem::ReadFile(data / "gameData.dat", bytes, 4096, &error));
        EXPECT_EQ(bytes, DataFileSerializer::Serialize(DataFile{}));
        const std::string log = test::ReadFileBytes(data / "player.log");
        EXPECT_NE(log.find("stream"), std::string::npos) << "the reason is logged: " << log;
    }
}

}  // namespace
}  // namespace yc
