// The save file owner: defaults on a first run, bad files replaced, round trips, one live copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/data/DataFileSerializer.h"
#include "game/data/IO.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

// Runs the IO component against a save file in a temporary folder and compares its fields, the
// bytes on disk and the log. Most tests prepare the file, build a scene holding an IO, which loads
// during the build, and then read the file back through the serializer. IO::data points to the
// live instance and outlasts a scene, so a test that wants a second load resets both the world and
// that pointer first. Saves may finish later, which is why a test that looks at raw bytes waits
// for them.
class IOTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::SetPersistentDataPath(dir.path());
    }
    IO& MakeIO() {
        IO* io = nullptr;
        BuildScene([&](Scene& s) { io = &s.CreateGameObject("IO").AddComponent<IO>(); });
        return *io;
    }
    void WriteRaw(const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before an IO can read it.
        std::ofstream(IO::FilePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    DataFile ReadBack() {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(test::Succeeded(FileSystem::ReadFile(IO::FilePath(), bytes, 1 << 16)));
        Result<DataFile> f = DataFileSerializer::Deserialize(bytes);
        EXPECT_TRUE(test::Succeeded(f));
        // A failed read has already been recorded by the checks above; the default value just lets
        // the test run on without dereferencing an error.
        return f ? *f : DataFile{};
    }
    static void ExpectDefaults(const IO& io) {
        EXPECT_EQ(io.sensivity, 2.0f);
        EXPECT_EQ(io.music_volume, 1.0f);
        EXPECT_EQ(io.sound_volume, 1.0f);
        EXPECT_EQ(io.bs_arcade, 0);
        EXPECT_EQ(io.bs_time, 0);
        EXPECT_EQ(io.bs_distance, 0.0f);
    }
    // A member with an initialiser, so the folder exists before SetUp hands out its path and goes
    // after TearDown.
    test::TempDir dir{"io"};
};

TEST_F(IOTest, FirstRunWritesAndLoadsTheDefaults) {
    IO& io = MakeIO();
    ExpectDefaults(io);
    const DataFile f = ReadBack();
    EXPECT_EQ(f.sensivity, 2.0f);
    EXPECT_EQ(f.bs_distance, 0.0f);
    EXPECT_TRUE(logLines().empty()) << "a missing file is not reported";
}

TEST_F(IOTest, BadFilesAreKeptAsideAndReplacedByTheDefaultsWithOneLogLine) {
    std::vector<std::uint8_t> random(300);
    // A fixed formula gives the same bytes on each run: 7, 138, 13 (269 - 256) and so on.
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<std::uint8_t>(i * 131 + 7);
    std::vector<std::uint8_t> foreign = DataFileSerializer::Serialize(DataFile{});
    const char other[] = "IO+DataFilf";  // same length, another class
    const std::string_view ours = "IO+DataFile";
    auto at = std::search(foreign.begin(), foreign.end(), ours.begin(), ours.end());
    // Copies 11 characters, leaving out the closing null. The rest of the file stays well formed,
    // so the class name alone must get it rejected.
    std::copy(other, other + 11, at);
    int n = 0;
    for (const auto& bytes : {random, std::vector<std::uint8_t>{}, foreign}) {
        SCOPED_TRACE(bytes.size());
        WriteRaw(bytes);
        ClearLog();
        World::Get().Reset();
        // Without this reset the new IO could count as a later copy and remove itself instead of
        // loading the file.
        IO::data.Reset();
        IO& io = MakeIO();
        ExpectDefaults(io);
        EXPECT_EQ(logLines().size(), 1u);
        EXPECT_EQ(ReadBack().sensivity, 2.0f) << "the bad file was replaced";
        // Nothing is deleted between rounds, so the three bad files end up as copies 1, 2 and 3.
        const auto kept = dir.path() / ("gameData.dat.corrupt-" + std::to_string(++n));
        EXPECT_EQ(test::ReadFileBytes(kept), std::string(bytes.begin(), bytes.end())) << "the bad file was kept";
        EXPECT_TRUE(LogContains(kept.string()));
    }
}

TEST_F(IOTest, OnlyTheNewestDamagedCopiesAreKept) {
    for (int i = 1; i <= 5; ++i) {
        // A single byte of value i is no valid file, and it tells later which round a kept copy
        // came from.
        WriteRaw({static_cast<std::uint8_t>(i)});
        World::Get().Reset();
        IO::data.Reset();
        MakeIO();
    }
    const auto copy = [&](int k) { return dir.path() / ("gameData.dat.corrupt-" + std::to_string(k)); };
    EXPECT_FALSE(fs::exists(copy(1)));
    EXPECT_FALSE(fs::exists(copy(2)));
    // Copies 3 to 5 still hold the bytes 3 to 5, so numbers are neither reused nor shifted down
    // when the oldest copies go.
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(test::ReadFileBytes(copy(k)), std::string(1, static_cast<char>(k)));
}

TEST_F(IOTest, APipeOrLinkAtTheSaveFileIsKeptAsideNeverFollowed) {
    // A link to a save file elsewhere, whose settings must not be taken up.
    const auto elsewhere = dir.path() / "elsewhere.dat";
    DataFile theirs;
    theirs.sensivity = 4.5f;
    const auto bytes = DataFileSerializer::Serialize(theirs);
    std::ofstream(elsewhere, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const struct {
        const char* what;
        // The link case captures local variables, so this needs std::function; isKept captures
        // nothing and fits a plain function pointer.
        std::function<void()> make;
        bool (*isKept)(const fs::path&);
    } cases[] = {
        {"pipe", [] { ASSERT_EQ(::mkfifo(IO::FilePath().c_str(), 0600), 0); },
         [](const fs::path& p) {
             struct stat info {};
             // lstat looks at the entry itself without opening it. Opening a pipe for reading
             // would block until a writer came.
             return ::lstat(p.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
         }},
        {"link", [&] { fs::create_symlink(elsewhere, IO::FilePath()); },
         [](const fs::path& p) { return fs::is_symlink(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round left a regular save file, on which mkfifo or the link creation would
        // fail, and a copy 1, which would push the next one to number 2. Removing a path that does
        // not exist is no error.
        fs::remove(IO::FilePath());
        fs::remove(dir.path() / "gameData.dat.corrupt-1");
        c.make();
        World::Get().Reset();
        IO::data.Reset();
        IO& io = MakeIO();
        ExpectDefaults(io);
        // The linked file holds 4.5, so reading 2.0 here shows that its settings were not taken
        // over.
        EXPECT_EQ(ReadBack().sensivity, 2.0f);
        // symlink_status does not follow links; a plain status call would report a link to a
        // regular file as regular.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(IO::FilePath())));
        EXPECT_TRUE(c.isKept(dir.path() / "gameData.dat.corrupt-1"));
    }
    EXPECT_EQ(test::ReadFileBytes(elsewhere), std::string(bytes.begin(), bytes.end())) << "the target is untouched";
}

TEST_F(IOTest, SaveAndLoadRoundTripBitForBit) {
    IO& io = MakeIO();
    io.sensivity = 3.25f;
    io.music_volume = 0.1f;
    io.sound_volume = 0.0f;
    io.bs_arcade = 987654;
    // A negative bs_time comes back unchanged, whereas a negative bs_arcade is replaced on load,
    // as the range test below shows.
    io.bs_time = -42;
    io.bs_distance = 17.3f;
    io.Save();
    IO copy;  // a bare instance, not in a scene, to load into
    copy.Load();
    // memcmp compares the bits, which is stricter than ==, for which 0.0 and -0.0 are equal.
    EXPECT_EQ(std::memcmp(&copy.sensivity, &io.sensivity, sizeof(float)), 0);
    EXPECT_EQ(copy.music_volume, 0.1f);
    EXPECT_EQ(copy.sound_volume, 0.0f);
    EXPECT_EQ(copy.bs_arcade, 987654);
    EXPECT_EQ(copy.bs_time, -42);
    EXPECT_EQ(copy.bs_distance, 17.3f);
}

TEST_F(IOTest, ASaveReplacesTheFileWholeAndNeverWritesIntoTheOldOne) {
    IO& io = MakeIO();
    io.bs_arcade = 7;
    io.Save();
    // The first save has to be on disk before its bytes are taken as the reference.
    IO::WaitForSaves();
    std::vector<std::uint8_t> before;
    ASSERT_TRUE(test::Succeeded(FileSystem::ReadFile(IO::FilePath(), before, 1 << 16)));
    // A reader holding the old file (or a kill halfway through a write) must see it whole.
    std::ifstream old(IO::FilePath(), std::ios::binary);
    ASSERT_TRUE(old);
    io.bs_arcade = 4000;
    io.Save();
    IO::WaitForSaves();
    // The stream was opened before the second save but is read just now. If the save puts a new
    // file in place, the open stream still reads the old one; a write in place would show the new
    // bytes.
    const std::vector<std::uint8_t> held{std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()};
    EXPECT_EQ(held, before) << "the old file was written over in place";
    EXPECT_EQ(ReadBack().bs_arcade, 4000);
}

TEST_F(IOTest, ALaterCopyLeavesTheLiveInstanceAlone) {
    IO& live = MakeIO();
    // The file still holds 0, so a reload or a takeover by the second IO would show up as a lost
    // 55.
    live.bs_arcade = 55;  // not saved
    Scene& next = World::Get().LoadSceneNow("next", 1, [](Scene& s) { s.CreateGameObject("IO").AddComponent<IO>(); });
    StepFrames(1);
    EXPECT_EQ(IO::data.Get(), &live);
    EXPECT_EQ(IO::data->bs_arcade, 55);
    for (const auto& o : next.objects()) EXPECT_EQ(o->GetComponent<IO>(), nullptr) << "the copy removed itself";
}

TEST_F(IOTest, UnwritableFolderKeepsTheDefaultsInMemoryWithoutLooping) {
    // Neither folder exists, so both the load and the save of the defaults find nowhere to go.
    Application::SetPersistentDataPath(dir.path() / "missing" / "deeper");
    IO& io = MakeIO();
    ExpectDefaults(io);
    EXPECT_TRUE(LogContains("could not save"));
}

TEST_F(IOTest, ValuesOutOfTheirRangeGoBackToTheDefaultsWithOneWarning) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float sensivity, volume;
        std::int32_t best;
    } cases[] = {{nan, 1, 0}, {inf, 1, 0}, {-1e30f, 1, 0}, {0, 1, 0}, {1.5f, 7, 0}, {1.5f, 0.5f, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sensivity);
        DataFile file;
        file.sensivity = c.sensivity;
        file.music_volume = c.volume;
        file.bs_arcade = c.best;
        file.bs_distance = 42;
        WriteRaw(DataFileSerializer::Serialize(file));
        ClearLog();
        World::Get().Reset();
        IO::data.Reset();
        IO& io = MakeIO();
        EXPECT_EQ(logLines().size(), 1u);
        EXPECT_TRUE(LogContains("out of range"));
        // A NaN fails this comparison as well, so the range checks also prove that it was
        // replaced.
        EXPECT_GE(io.sensivity, 0.5f);
        EXPECT_LE(io.sensivity, 5.0f);
        EXPECT_GE(io.music_volume, 0.0f);
        EXPECT_LE(io.music_volume, 1.0f);
        EXPECT_GE(io.bs_arcade, 0);
        EXPECT_EQ(io.bs_distance, 42.0f) << "the values in range are kept";
    }
}

}  // namespace
}  // namespace yc
