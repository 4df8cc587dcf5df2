#pragma once
// Owner of the save file: the three settings and three records, kept live in
// memory and written to "gameData.dat" in the data folder at the save points.
// The first IO survives scene loads; a later copy removes itself.
#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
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
    void Save();
    void Clear();

    static std::filesystem::path FilePath();

    void Awake() override;
    void OnApplicationQuit() override;

private:
    void Apply(const DataFile& file);
    DataFile Snapshot() const;
    bool Write(const DataFile& file);
    // Reads the file into the live fields; false, with the reason, when it can't.
    bool TryLoad(std::string& error);
    // Moves an unreadable save file aside (gameData.dat.corrupt-N) before defaults replace it.
    void KeepDamagedFile(const std::string& why);

    // Said once while saving keeps failing (a read-only folder fails at every save point), and again
    // after a save that worked.
    bool saveFailing_ = false;
};

}  // namespace yc
