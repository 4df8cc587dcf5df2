// The save-file reader on arbitrary bytes: it must never crash, read out of bounds or allocate without
// bound, and whatever it accepts must write back to a record that reads the same.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/data/DataFileSerializer.h"

namespace {

bool Same(const yc::DataFile& a, const yc::DataFile& b) {
    // Bit for bit, so a NaN read from a file compares equal to itself.
    return std::bit_cast<std::uint32_t>(a.sensivity) == std::bit_cast<std::uint32_t>(b.sensivity) &&
           std::bit_cast<std::uint32_t>(a.music_volume) == std::bit_cast<std::uint32_t>(b.music_volume) &&
           std::bit_cast<std::uint32_t>(a.sound_volume) == std::bit_cast<std::uint32_t>(b.sound_volume) &&
           a.bs_arcade == b.bs_arcade && a.bs_time == b.bs_time &&
           std::bit_cast<std::uint32_t>(a.bs_distance) == std::bit_cast<std::uint32_t>(b.bs_distance);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const yc::Result<yc::DataFile> read = yc::DataFileSerializer::Deserialize(std::span(data, size));
    if (!read) return 0;
    const yc::Result<yc::DataFile> again =
        yc::DataFileSerializer::Deserialize(yc::DataFileSerializer::Serialize(*read));
    if (!again || !Same(*read, *again)) std::abort();
    return 0;
}
