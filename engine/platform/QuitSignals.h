#pragma once
// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C, a closed terminal) ask the game to quit the way
// its own quit does, so the save file and the settings store are written before it ends. A second one
// while that quit is under way ends the process at once, as the signal's default would.
namespace yc {

class QuitSignals {
public:
    static void Install();
    // The signal that asked for the quit, or 0 when none did.
    static int received();
};

}  // namespace yc
