/*
 * Builds label text in a fixed buffer on the stack. The Format overloads write the number and use
 * Append for the text around it, and the SetNumber overloads pass the resulting view to SetText
 * while the buffer is still alive.
 */
#include "game/match/HudLabel.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/ui/Text.h"

namespace yc {

namespace {

// The longest int takes 11 characters, and the largest float with one decimal takes 42 with its
// sign, so a short prefix or suffix still fits.
constexpr std::size_t kBuffer = 48;

// Appends text at `at` within into, as much as fits; returns the new end.
std::size_t Append(std::span<char> into, std::size_t at, std::string_view text) {
    // Sizes are unsigned, so `at` is capped first to keep the subtraction from wrapping. With 48
    // bytes and at = 46, a three-character text is cut to two.
    const std::size_t n = std::min(text.size(), into.size() - std::min(at, into.size()));
    if (n > 0) std::memcpy(into.data() + at, text.data(), n);
    return at + n;
}

}  // namespace

std::string_view HudLabel::Format(std::span<char> into, std::string_view prefix, int value, std::string_view suffix) {
    std::size_t at = Append(into, 0, prefix);
    const auto [end, ec] = std::to_chars(into.data() + at, into.data() + into.size(), value);
    // If the digits do not fit, `at` stays at the end of the prefix: the number is left out whole,
    // not cut to a wrong value.
    if (ec == std::errc()) at = static_cast<std::size_t>(end - into.data());
    at = Append(into, at, suffix);
    return {into.data(), at};
}

std::string_view HudLabel::Format(std::span<char> into, float value, Decimals decimals, std::string_view suffix) {
    if (into.empty()) return {};
    const int written = std::snprintf(into.data(), into.size(), decimals == Decimals::One ? "%.1f" : "%.7g",
                                      static_cast<double>(value));
    // snprintf returns the length it wanted, not what it wrote, and keeps one byte for the
    // terminator. For 123.5 in 4 bytes it returns 5, so `at` becomes 3. The suffix then overwrites
    // the terminator, so the view must be read by its length.
    std::size_t at = written < 0 ? 0 : std::min(static_cast<std::size_t>(written), into.size() - 1);
    at = Append(into, at, suffix);
    return {into.data(), at};
}

void HudLabel::SetNumber(Text* label, int value, std::string_view prefix) {
    if (!label) return;
    std::array<char, kBuffer> buffer{};
    SetText(label, Format(buffer, prefix, value, {}));
}

void HudLabel::SetNumber(Text* label, float value, Decimals decimals, std::string_view suffix) {
    if (!label) return;
    std::array<char, kBuffer> buffer{};
    SetText(label, Format(buffer, value, decimals, suffix));
}

}  // namespace yc
