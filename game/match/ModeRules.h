#pragma once
// What sets the four match types apart in the rules they share, one row per mode: which
// help-skip key the start panel reads, whether it hides Play, whether combos sound the
// bonus-open cue, whether sectors are collected, how the ring-score pop-up reads and
// whether it takes the tier's colour, what a miss says. The shared rules themselves are
// ModeCommon's; a mode controller names its row and adds its own rules around them.
#include <string_view>

namespace yc {

struct ModeRules {
    enum class RingPopUpText {
        PlusWithinRun,  // the score, with "+" before it from the second hit of a run on
        Plus,           // "+" and the score
        Plain,          // the score
    };

    std::string_view skipHelpKey;  // "ArcadeSkipHelp", "TimeSkipHelp" or "DistanceSkipHelp"
    bool hidePlayButton;           // the start panel hides Play until the briefing's delay shows it
    bool comboCue;                 // a combo reaching its threshold sounds the bonus-open cue
    bool sectors;                  // sector collection, its five-arrow bonus and the hit marker
    RingPopUpText ringPopUpText;
    bool tierColouredPopUp;       // the ring-score pop-up takes the colour of the hit's tier
    std::string_view missSpeech;  // said on a miss; empty says nothing
    float firstArrowLifeSeconds;  // how long the first arrow of a match stays after landing

    static const ModeRules kLevel;
    static const ModeRules kTimeAttack;
    static const ModeRules kDistance;
    static const ModeRules kTwoPlayer;
};

}  // namespace yc
