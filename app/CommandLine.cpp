/*
 * Turns the program's arguments into a filled CommandLine, or into one line about the first thing
 * found wrong. Parse walks the arguments once, left to right, and checks each value before storing
 * it; the helpers for numbers, scenes and sizes take the whole text or refuse it. File names, the
 * scene and the ad settings are stored as text, and GameApp acts on them later. The rule that
 * joins two flags waits until the walk is over.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "engine/player/WindowPlacement.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/PlacementAds.h"
#include "game/match/ControllerArcade.h"
#include "game/match/SceneTable.h"

namespace yc {
// One literal that main writes to stdout with fputs, which adds no newline, so each line carries
// its own. The level range and default size are typed out here, while Parse checks against
// ControllerArcade::kLevelCount and the default size sits in the header: change them together.
const char* CommandLine::Usage() {
    return "usage: yewcrest [--headless] [--frames N] [--scene INDEX|NAME] [--level N] [--data-dir DIR]\n"
           "                [--seed N] [--input FILE] [--record FILE] [--screenshot FILE --at FRAME]\n"
           "                [--network on|off] [--ads SETTINGS] [--ad-test-panel] [--size WxH] [--fullscreen]\n"
           "                [--verbose] [--help] [--version]\n"
           "\n"
           "  --headless          run the scenes with no window, no GPU and no sound card\n"
           "  --frames N          quit normally after N frames\n"
           "  --scene INDEX|NAME  start in this scene instead of the splash\n"
           "  --level N           the level to play in the level mode (1-25)\n"
           "  --data-dir DIR      where the save file, settings and log live\n"
           "                      (default $YEWCREST_DATA_DIR, else $XDG_DATA_HOME/yewcrest)\n"
           "  --seed N            seed of the random source (headless runs repeat exactly)\n"
           "  --input FILE        play a script of timed pointer, key and gamepad events, at the window\n"
           "                      size it was recorded at unless --size is given\n"
           "  --record FILE       write the events of this run as such a script\n"
           "  --screenshot FILE   write a PNG of the window at frame --at, then quit\n"
           "  --network on|off    override the detected network reachability\n"
           "  --ads SETTINGS      script the ad networks for this run, e.g. fill=0.5,latency=1,fail-show=0.2\n"
           "                      (per format: interstitial.fill=0; the second network: second.fill=1;\n"
           "                      at most one interstitial per interstitial.cap=SECONDS and none in the\n"
           "                      first interstitial.grace=SECONDS, 180 and 120 in a window played by\n"
           "                      hand, 0 in headless, --input and --screenshot runs;\n"
           "                      default $YEWCREST_ADS)\n"
           "  --ad-test-panel     open the ad test panel at start (Ctrl+T opens and closes it)\n"
           "  --size WxH          window or headless screen size (default 1280x720; else the size\n"
           "                      the window had when last closed)\n"
           "  --fullscreen        start in fullscreen (F11 or Alt+Return toggles it; the choice is\n"
           "                      remembered for the next start without --size)\n"
           "  --verbose           echo the whole log on the terminal (else it shows warnings and errors\n"
           "                      only; the whole log is in player.log in the data folder)\n"
           "  --version           print the name and version of the game\n"
           "\n"
           "Exit status: 0 after a normal quit, 1 when the game cannot run (no display, the data folder\n"
           "in use by another copy, a recording that cannot be written), 2 for bad arguments or input.\n";
}

// True only when the whole text is one number that fits T. from_chars skips no spaces and takes no
// plus sign, and a minus sign only for signed types, so "-1" is refused as a seed.
template <class T>
static bool ToNumber(const std::string& text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" parses as 12 but stops at the x, so the end test refuses it; a number too large for T
    // sets ec instead.
    return ec == std::errc() && end == text.data() + text.size();
}

// A build index or the name of one of the game's scenes.
static bool IsScene(const std::string& v) {
    int index = 0;
    // Digits alone are an index, so no test for a negative is needed, and a name made only of
    // digits would never be looked up below. Empty text also comes this way and fails in ToNumber.
    if (v.find_first_not_of("0123456789") == std::string::npos) return ToNumber(v, index) && index < SceneTable::kCount;
    for (const SceneTable::Row& row : SceneTable::kRows)
        if (row.name == v) return true;
    return false;
}

// Writes w and h only on success, so a refused size leaves the caller's values as they were.
static bool ParseSize(const std::string& text, int& w, int& h) {
    const auto size = WindowPlacement::ParseSize(text);
    if (!size) return false;
    w = size->width;
    h = size->height;
    return true;
}

// Stops at the first bad argument, and out then still holds what the earlier flags set, so use it
// only on success. A flag given twice keeps its last value.
Result<> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the argument after the flag and moves i onto it, so the loop's own ++i steps past
        // it and the value is not read as a flag. False means the flag came last.
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still fails instead
            // of showing the help.
            out.help = true;
        } else if (flag == "--version") {
            out.version = true;
        } else if (flag == "--fullscreen") {
            out.fullscreen = true;
        } else if (flag == "--verbose") {
            out.verbose = true;
        } else if (flag == "--frames") {
            std::int64_t n = 0;
            // The order matters: value fills v before ToNumber reads it, and n is compared only
            // once it has been parsed.
            if (!value(v) || !ToNumber(v, n) || n < 1) return Fail("--frames needs a whole number of frames above 0");
            out.frames = n;
        } else if (flag == "--scene") {
            if (!value(v) || v.empty()) return Fail("--scene needs a build index or a scene name");
            if (!IsScene(v))
                return Fail("no scene '" + v + "' in this build (0 to " + std::to_string(SceneTable::kCount - 1) +
                            ", or a scene name)");
            // Kept as typed, index or name; LoadStartScene tells the two apart again.
            out.scene = v;
        } else if (flag == "--level") {
            int n = 0;
            if (!value(v) || !ToNumber(v, n) || n < 1 || n > ControllerArcade::kLevelCount)
                return Fail("--level needs a level number from 1 to " + std::to_string(ControllerArcade::kLevelCount));
            out.level = n;
        } else if (flag == "--data-dir") {
            if (!value(v) || v.empty()) return Fail("--data-dir needs a folder");
            out.dataDir = v;
        } else if (flag == "--seed") {
            std::uint64_t n = 0;
            if (!value(v) || !ToNumber(v, n)) return Fail("--seed needs a whole number");
            out.seed = n;
            // The default seed is 1 too, so only this flag tells a typed "--seed 1" from no seed
            // at all, which SeedFromClock needs to know.
            out.seedGiven = true;
        } else if (flag == "--input") {
            if (!value(v) || v.empty()) return Fail("--input needs a script file");
            out.inputFile = v;
        } else if (flag == "--record") {
            if (!value(v) || v.empty()) return Fail("--record needs a file to write");
            out.recordFile = v;
        } else if (flag == "--screenshot") {
            if (!value(v) || v.empty()) return Fail("--screenshot needs a PNG file to write");
            out.screenshotFile = v;
        } else if (flag == "--at") {
            std::int64_t n = 0;
            if (!value(v) || !ToNumber(v, n) || n < 1) return Fail("--at needs a frame number above 0");
            out.screenshotFrame = n;
        } else if (flag == "--network") {
            if (!value(v) || (v != "on" && v != "off")) return Fail("--network takes on or off");
            // Only "on" and "off" get this far, so anything but "on" means off. Without the flag
            // the optional stays empty, which is different from off.
            out.network = v == "on";
        } else if (flag == "--ads") {
            if (!value(v) || v.empty()) return Fail("--ads needs settings, e.g. fill=0.5,latency=1,fail-show=0.2");
            // Parsed here only to refuse bad settings early; both results are dropped.
            // ConfigureAds parses the stored text again, over defaults that depend on the kind of
            // run.
            AdNetworkSettings first, second;
            if (Result<> parsed = PlacementAds::ParseSettings(v, first, second); !parsed)
                return Fail("--ads: " + parsed.Error());
            out.ads = v;
        } else if (flag == "--ad-test-panel") {
            out.adTestPanel = true;
        } else if (flag == "--size") {
            if (!value(v) || !ParseSize(v, out.width, out.height))
                return Fail("--size needs WIDTHxHEIGHT, e.g. 1280x720");
            // Width and height have defaults, so they cannot show whether a size was asked for.
            out.sizeGiven = true;
        } else {
            return Fail("unknown argument '" + flag + "' (see yewcrest --help)");
        }
    }
    // Checked after the loop because the two flags may come in either order. "--at 30" alone
    // fails, as does a screenshot with no frame.
    if (out.screenshotFile.has_value() != out.screenshotFrame.has_value())
        return Fail("--screenshot and --at go together");
    return {};
}

}  // namespace yc
