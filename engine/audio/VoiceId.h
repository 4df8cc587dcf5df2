#pragma once
// A handle to one voice of the audio engine: the low bits are the slot, the high bits
// the slot's generation, so the id of a destroyed voice never reaches the voice that
// reuses its slot. Slot 0 is never used, so a zero id is null.
#include <cstdint>

namespace yc {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNullVoice = 0;

}  // namespace yc
