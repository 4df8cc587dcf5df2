#pragma once
// The one line the program prints on stderr when it cannot go on. Its text may hold what the user
// typed (a path, a flag), so bytes that would break the line or the terminal are escaped.
#include <string>
#include <string_view>

namespace yc {

class ErrorLine {
public:
    // Control bytes (a newline included) as \n, \t, \r or \xNN, a backslash as \\, and bytes that are
    // not valid UTF-8 as \xNN; everything else, accented letters included, as it is.
    static std::string Escape(std::string_view text);
    // Writes "yewcrest: <escaped message>" and a newline to stderr.
    static void Print(std::string_view message);
};

}  // namespace yc
