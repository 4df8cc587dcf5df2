#include "game/match/HudLabel.h"

#include <array>
#include <charconv>
#include <cstring>

#include "engine/ui/Text.h"

namespace yc {

void HudLabel::SetNumber(Text* label, int value, std::string_view prefix) {
    if (!label) return;
    std::array<char, 32> buffer{};
    const std::size_t head = std::min(prefix.size(), buffer.size() - 12);
    if (head > 0) std::memcpy(buffer.data(), prefix.data(), head);
    const auto [end, ec] = std::to_chars(buffer.data() + head, buffer.data() + buffer.size(), value);
    const std::size_t length = ec == std::errc() ? static_cast<std::size_t>(end - buffer.data()) : head;
    const std::string_view shown(buffer.data(), length);
    if (label->text != shown) label->text.assign(shown);
}

}  // namespace yc
