#pragma once
// Warnings of the drawing layer: things the game can go on without (a missing font, a GL error), written
// once each so a per-frame problem does not flood the log.
#include <string_view>

namespace yc {

class RenderLog {
public:
    // Writes "render: <message>" to stderr.
    static void Warning(std::string_view message);
    // As Warning, but only the first time this exact message is given in the process.
    static void WarningOnce(std::string_view message);
};

}  // namespace yc
