#pragma once
// A handle to one voice of the audio engine: the low bits are the slot, the high bits
// the slot's generation, so the id of a destroyed voice never reaches the voice that
// reuses its slot. Slot 0 is never used, so a zero id is null.
#include <cstdint>

namespace yc {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNullVoice = 0;

inline constexpr int kVoiceSlotBits = 16;  // voices alive at once; the rest counts reuses of a slot
inline constexpr std::uint32_t kVoiceSlotMask = (1u << kVoiceSlotBits) - 1;
inline constexpr std::uint32_t kVoiceGenerationMask = (1u << (32 - kVoiceSlotBits)) - 1;

// A VoiceId taken apart, as the engine's slot table addresses voices.
struct VoiceSlot {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    static VoiceSlot Of(VoiceId id) { return {id & kVoiceSlotMask, id >> kVoiceSlotBits}; }
    VoiceId Id() const { return (generation << kVoiceSlotBits) | index; }
};

}  // namespace yc
