#pragma once
// The desktop's clipboard, through SDL. Headless runs keep the text in memory instead, so tests read
// back what a player would paste.
#include <string>
#include <string_view>

namespace yc {

class Clipboard {
public:
    // False (with a warning in the log) when the desktop refused the text; the text is kept in memory
    // either way.
    static bool SetText(std::string_view text);
    static std::string GetText();
};

}  // namespace yc
