#pragma once
// The command line of yewcrest. Parsing never exits: it returns the options or
// one line that says what is wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace yc {

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;  // start in fullscreen desktop mode
    bool verbose = false;     // the whole log on the terminal, not only warnings and errors
    std::optional<std::int64_t> frames;
    std::optional<std::string> scene;  // a build index or a scene name
    std::optional<int> level;
    std::optional<std::string> dataDir;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::optional<std::string> inputFile;
    std::optional<std::string> recordFile;
    std::optional<std::string> screenshotFile;
    std::optional<std::int64_t> screenshotFrame;
    std::optional<bool> network;
    std::optional<std::string> ads;  // the ad network stand-ins' settings, "fill=F,latency=S,..."
    bool adTestPanel = false;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --size was given: it wins over the size a script was recorded at

    // A headless, scripted or screenshot run steps a fixed frame, so the same run repeats exactly.
    bool FixedFrames() const { return headless || inputFile || screenshotFile; }
    // The seed of the random source: --seed when given; else 1 on a fixed-frame run, so it still
    // repeats, and on a recorded one, so its replay (at seed 1 too) stands in the same places;
    // else (a window played by hand) clockSeed, so each launch has its own places.
    bool SeedFromClock() const { return !seedGiven && !FixedFrames() && !recordFile; }
    std::uint64_t SeedFor(std::uint64_t clockSeed) const { return SeedFromClock() ? clockSeed : seed; }

    // Fails with a message naming the bad argument.
    static Result<> Parse(const std::vector<std::string>& args, CommandLine& out);
    static const char* Usage();
};

}  // namespace yc
