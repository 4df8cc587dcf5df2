#include "game/data/IO.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/data/DataFileSerializer.h"

namespace yc {

Ref<IO> IO::data;

// A valid save record is a few hundred bytes; anything far larger is not ours.
static constexpr std::size_t kMaxSaveBytes = 64 * 1024;
// Unreadable save files kept as gameData.dat.corrupt-N, newest first.
static constexpr int kDamagedCopiesKept = 3;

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
    if (data.Get() == this) Save();
}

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

bool IO::Write(const DataFile& file) {
    const std::vector<std::uint8_t> bytes = DataFileSerializer::Serialize(file);
    std::string error;
    if (FileSystem::WriteFileAtomically(FilePath(), bytes, &error)) return true;
    Debug::LogWarning("could not save settings and records: " + error +
                      " (the game goes on; they will be saved when the folder is writable)");
    return false;
}

bool IO::TryLoad(std::string& error) {
    // A link is not followed: the save file is ours, in our folder, or it is not read.
    if (!FileSystem::IsRegularFile(FilePath())) {
        error = "the save file " + FilePath().string() + " is not a regular file";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    DataFile file;
    if (!FileSystem::ReadFile(FilePath(), bytes, kMaxSaveBytes, &error) ||
        !DataFileSerializer::Deserialize(bytes, file, error)) {
        return false;
    }
    Apply(file);
    return true;
}

void IO::Load() {
    if (!FileSystem::Exists(FilePath())) {
        Clear();
        return;
    }
    std::string why;
    if (TryLoad(why)) return;
    KeepDamagedFile(why);
    Clear();
}

void IO::KeepDamagedFile(const std::string& why) {
    std::filesystem::path movedTo;
    std::string error;
    if (FileSystem::KeepAside(FilePath(), kDamagedCopiesKept, &movedTo, &error)) {
        Debug::LogWarning(why + ": kept it as " + movedTo.string() +
                          " and started from the default settings and records");
    } else {
        Debug::LogWarning(why + "; " + error + ", so the default settings and records are used");
    }
}

void IO::Save() { Write(Snapshot()); }

void IO::Clear() {
    const DataFile defaults;
    // Read back what was written; if the folder can't be written or read, the
    // defaults still hold in memory and the game goes on, with no retry loop.
    std::string error;
    if (!Write(defaults)) {
        Apply(defaults);
    } else if (!TryLoad(error)) {
        Debug::Log(error);
        Apply(defaults);
    }
}

}  // namespace yc
