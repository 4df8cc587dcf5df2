#pragma once
// The save record: the player's settings and records, as kept in the save file.
#include <cstdint>

namespace yc {

// The members, their order and their defaults are those of the file; DataFileSerializer writes them.
struct DataFile {
    // Drag sensitivity: the drag distance is multiplied by it when it becomes draw force.
    float sensivity = 2.0f;
    // Music volume, 0..1.
    float music_volume = 1.0f;
    // Effects volume (and the shot sound), 0..1.
    float sound_volume = 1.0f;
    // Best score, shared by level mode and time attack mode.
    std::int32_t bs_arcade = 0;
    // Carried in the file; nothing reads or changes it.
    std::int32_t bs_time = 0;
    // Best distance reached in distance mode, in metres.
    float bs_distance = 0.0f;
};

}  // namespace yc
