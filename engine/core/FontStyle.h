#pragma once
// The weight of a font face, shared by the UI's texts and the renderer's fonts.
#include <cstdint>

namespace yc {

enum class FontStyle : std::uint8_t { Regular, Bold, Normal = Regular };

}  // namespace yc
