#pragma once
// What sets the four match types apart in the rules they share, one row per mode: which
// help-skip key the start panel reads, whether it hides Play, whether combos sound the
// bonus-open cue, which of the shared pieces the mode has (sectors with the hit marker, the
// combo pop-up, the arrow pop-ups, the spawn box), how the ring-score pop-up reads and
// whether it takes the tier's colour, what a miss says. The shared rules themselves are
// ModeCommon's; a mode controller names its row and adds its own rules around them. A row is
// the one statement of what its mode has: ModeCommon::FieldsOf fails to build when the
// controller lacks a piece its row names, or has one its row leaves out.
#include <string_view>

#include "game/data/PrefKeys.h"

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
    bool sectors;      // sector collection, its five-arrow bonus and the hit marker (Sectors, sectorSprites,
                       // hitPointUI)
    bool comboPopUp;   // the run's pop-up flying to the score (pop_t_comboScore)
    bool arrowPopUps;  // "+5" and "-1" over the arrow (pop_t_arrow)
    bool spawnBox;     // the bow stands in a box of the scene (spawnCollider)
    RingPopUpText ringPopUpText;
    bool tierColouredPopUp;       // the ring-score pop-up takes the colour of the hit's tier
    std::string_view missSpeech;  // said on a miss; empty says nothing
    float firstArrowLifeSeconds;  // how long the first arrow of a match stays after landing

    static constexpr std::string_view kMissed = "You Missed The Shot";

    static const ModeRules kLevel;
    static const ModeRules kTimeAttack;
    static const ModeRules kDistance;
    static const ModeRules kTwoPlayer;
};

inline constexpr ModeRules ModeRules::kLevel{.skipHelpKey = PrefKeys::kArcadeSkipHelp,
                                             .hidePlayButton = false,
                                             .comboCue = true,
                                             .sectors = true,
                                             .comboPopUp = true,
                                             .arrowPopUps = true,
                                             .spawnBox = true,
                                             .ringPopUpText = RingPopUpText::PlusWithinRun,
                                             .tierColouredPopUp = false,
                                             .missSpeech = {},
                                             .firstArrowLifeSeconds = 1};
inline constexpr ModeRules ModeRules::kTimeAttack{.skipHelpKey = PrefKeys::kTimeSkipHelp,
                                                  .hidePlayButton = true,
                                                  .comboCue = false,
                                                  .sectors = false,
                                                  .comboPopUp = true,
                                                  .arrowPopUps = false,
                                                  .spawnBox = true,
                                                  .ringPopUpText = RingPopUpText::Plus,
                                                  .tierColouredPopUp = true,
                                                  .missSpeech = kMissed,
                                                  .firstArrowLifeSeconds = 1};
inline constexpr ModeRules ModeRules::kDistance{.skipHelpKey = PrefKeys::kDistanceSkipHelp,
                                                .hidePlayButton = true,
                                                .comboCue = false,
                                                .sectors = false,
                                                .comboPopUp = false,
                                                .arrowPopUps = false,
                                                .spawnBox = false,
                                                .ringPopUpText = RingPopUpText::Plain,
                                                .tierColouredPopUp = true,
                                                .missSpeech = kMissed,
                                                .firstArrowLifeSeconds = 1};
// Two players share the level mode's start panel, cues, pieces and sectors.
inline constexpr ModeRules ModeRules::kTwoPlayer = ModeRules::kLevel;

}  // namespace yc
