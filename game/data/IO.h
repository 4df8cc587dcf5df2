#pragma once
// Owner of the save file: the three settings and three records, kept live in
// memory and written to "gameData.dat" in the data folder at the save points.
// The first IO survives scene loads; a later copy removes itself.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "game/data/DataFile.h"

namespace yc {

class IO : public Behaviour {
public:
    using DataFile = yc::DataFile;
    static Ref<IO> data;

    float sensivity = 2.0f;
    float music_volume = 1.0f;
    float sound_volume = 1.0f;
    std::int32_t bs_arcade = 0;
    std::int32_t bs_time = 0;
    float bs_distance = 0.0f;

    void Load();
    // Queues the live values for the disk and returns at once; they are there within a few milliseconds.
    void Save();
    void Clear();
    // Returns once every save queued so far is on disk (or has failed and been reported).
    static void WaitForSaves();

    static std::filesystem::path FilePath();

    void Awake() override;
    void OnApplicationQuit() override;

private:
    void Apply(const DataFile& file);
    DataFile Snapshot() const;
    static bool Write(const DataFile& file);
    static bool WriteBytes(const std::vector<std::uint8_t>& bytes);
    // Reads the file into the live fields, or says why it can't.
    Result<> TryLoad();
    // Moves an unreadable save file aside (gameData.dat.corrupt-N) before defaults replace it.
    void KeepDamagedFile(const std::string& why);
};

}  // namespace yc
