// The input-script parser on arbitrary text: never a crash, and a script it accepts writes back to text
// that parses to the very same events.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/player/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yc::InputScript script;
    if (!script.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    yc::InputScript again;
    if (!again.Parse(script.ToText())) std::abort();
    if (again.events().size() != script.events().size()) std::abort();
    for (std::size_t i = 0; i < script.events().size(); ++i) {
        const yc::ScriptedEvent &a = script.events()[i], &b = again.events()[i];
        if (a.frame != b.frame || a.kind != b.kind || a.key != b.key ||
            std::bit_cast<std::uint32_t>(a.viewport.x) != std::bit_cast<std::uint32_t>(b.viewport.x) ||
            std::bit_cast<std::uint32_t>(a.viewport.y) != std::bit_cast<std::uint32_t>(b.viewport.y))
            std::abort();
    }
    if (script.size().has_value() != again.size().has_value()) std::abort();
    return 0;
}
