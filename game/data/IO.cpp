#include "game/data/IO.h"

#include <atomic>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/DataFileSerializer.h"

namespace yc {

Ref<IO> IO::data;

// A valid save record is a few hundred bytes; anything far larger is not ours.
static constexpr std::size_t kMaxSaveBytes = 64 * 1024;
// Unreadable save files kept as gameData.dat.corrupt-N, newest first.
static constexpr int kDamagedCopiesKept = 3;

// The range of the settings' sliders; a sensitivity outside it (0, a negative, NaN) makes the bow
// useless, a volume outside it is no volume.
static constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 5.0f;

// Said once while saving keeps failing (a read-only folder fails at every save point), and again after
// a save that worked. Set on the writer thread.
static std::atomic<bool> saveFailing{false};

static bool Within(float value, float min, float max) { return std::isfinite(value) && value >= min && value <= max; }

// Values of a readable file that mean nothing (a hand edit, a bit flip) go back to their defaults, all
// named in one warning; the rest of the file is kept.
static void ReplaceValuesOutOfRange(DataFile& file) {
    const DataFile defaults;
    std::string replaced;
    auto check = [&](bool good, auto& value, auto fallback, const char* name) {
        if (good) return;
        value = fallback;
        replaced += replaced.empty() ? name : std::string(", ") + name;
    };
    check(Within(file.sensivity, kMinSensitivity, kMaxSensitivity), file.sensivity, defaults.sensivity, "sensivity");
    check(Within(file.music_volume, 0, 1), file.music_volume, defaults.music_volume, "music_volume");
    check(Within(file.sound_volume, 0, 1), file.sound_volume, defaults.sound_volume, "sound_volume");
    check(file.bs_arcade >= 0, file.bs_arcade, defaults.bs_arcade, "bs_arcade");
    check(std::isfinite(file.bs_distance) && file.bs_distance >= 0, file.bs_distance, defaults.bs_distance,
          "bs_distance");
    if (!replaced.empty())
        Debug::LogWarning("the save file " + IO::FilePath().string() + " holds values out of range (" + replaced +
                          "): using the defaults for them");
}

std::filesystem::path IO::FilePath() {
    return std::filesystem::path(Application::persistentDataPath()) / "gameData.dat";
}

void IO::Awake() {
    Load();
    IO* live = data.Get();
    if (!live) {
        data = this;
        DontDestroyOnLoad(gameObject());
    } else if (live != this) {
        Destroy(gameObject());
    }
}

void IO::OnApplicationQuit() {
    if (data.Get() != this) return;
    Save();
    WaitForSaves();
}

void IO::WaitForSaves() { DurableWriter::Shared().Drain(); }

void IO::Apply(const DataFile& f) {
    sensivity = f.sensivity;
    music_volume = f.music_volume;
    sound_volume = f.sound_volume;
    bs_arcade = f.bs_arcade;
    bs_time = f.bs_time;
    bs_distance = f.bs_distance;
}

IO::DataFile IO::Snapshot() const {
    DataFile f;
    f.sensivity = sensivity;
    f.music_volume = music_volume;
    f.sound_volume = sound_volume;
    f.bs_arcade = bs_arcade;
    f.bs_time = bs_time;
    f.bs_distance = bs_distance;
    return f;
}

bool IO::Write(const DataFile& file) { return WriteBytes(DataFileSerializer::Serialize(file)); }

bool IO::WriteBytes(const std::vector<std::uint8_t>& bytes) {
    const Result<> saved = FileSystem::WriteFileAtomically(FilePath(), bytes);
    if (saved) {
        saveFailing = false;
        return true;
    }
    if (!saveFailing.exchange(true))
        Debug::LogWarning("could not save settings and records: " + saved.Error() +
                          " (the game goes on; they will be saved when the folder is writable)");
    return false;
}

Result<> IO::TryLoad() {
    // A link is not followed: the save file is ours, in our folder, or it is not read.
    if (!FileSystem::IsRegularFile(FilePath())) {
        return Fail("the save file " + FilePath().string() +
                    " is not a plain file of its own (a link, pipe, folder or a file with another hard link)");
    }
    std::vector<std::uint8_t> bytes;
    if (Result<> read = FileSystem::ReadFile(FilePath(), bytes, kMaxSaveBytes); !read) return read;
    Result<DataFile> file = DataFileSerializer::Deserialize(bytes);
    if (!file) return Fail(file.Error());
    ReplaceValuesOutOfRange(*file);
    Apply(*file);
    return {};
}

void IO::Load() {
    // A save still on its way would land after this read and undo what it read.
    DurableWriter::Shared().Drain();
    if (!FileSystem::Exists(FilePath())) {
        Clear();
        return;
    }
    const Result<> loaded = TryLoad();
    if (loaded) return;
    KeepDamagedFile(loaded.Error());
    Clear();
}

void IO::KeepDamagedFile(const std::string& why) {
    const Result<std::filesystem::path> movedTo = FileSystem::KeepAside(FilePath(), kDamagedCopiesKept);
    if (movedTo) {
        Debug::LogWarning(why + ": kept it as " + movedTo->string() +
                          " and started from the default settings and records");
    } else {
        Debug::LogWarning(why + "; " + movedTo.Error() + ", so the default settings and records are used");
    }
}

// A save point is also where the settings store's log is folded into its file, so what the session
// won is in the store's main file even if its write-ahead log is later lost or damaged. Both are
// synced to disk, which can take longer than a frame: the writer thread does it, in order, within a
// few milliseconds. The snapshot is taken now, so later changes wait for the next save point.
void IO::Save() {
    DurableWriter::Shared().Post([bytes = DataFileSerializer::Serialize(Snapshot())] {
        WriteBytes(bytes);
        PlayerPrefs::Checkpoint();
    });
}

void IO::Clear() {
    // Saves already queued hold older values: they land first, then the defaults over them.
    WaitForSaves();
    const DataFile defaults;
    // Read back what was written; if the folder can't be written or read, the
    // defaults still hold in memory and the game goes on, with no retry loop.
    if (!Write(defaults)) {
        Apply(defaults);
    } else if (const Result<> loaded = TryLoad(); !loaded) {
        Debug::Log(loaded.Error());
        Apply(defaults);
    }
}

}  // namespace yc
