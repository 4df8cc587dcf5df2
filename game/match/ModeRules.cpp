/*
 * Holds the constant rule rows that ModeCommon reads by reference to choose among its shared
 * steps. Two-player copies the level row whole, so a change to that row reaches both modes.
 */
#include "game/match/ModeRules.h"

#include "game/data/PrefKeys.h"

namespace yc {

namespace {
// One wording for both modes that speak on a miss; the level row leaves missSpeech empty, so a
// miss there is silent.
constexpr std::string_view kMissed = "You Missed The Shot";
}  // namespace

// clang-format off
const ModeRules ModeRules::kLevel{
    .skipHelpKey = PrefKeys::kArcadeSkipHelp, .hidePlayButton = false, .comboCue = true, .sectors = true,
    .ringPopUpText = RingPopUpText::PlusWithinRun, .tierColouredPopUp = false, .missSpeech = {},
    .firstArrowLifeSeconds = 1};
const ModeRules ModeRules::kTimeAttack{
    .skipHelpKey = PrefKeys::kTimeSkipHelp, .hidePlayButton = true, .comboCue = false, .sectors = false,
    .ringPopUpText = RingPopUpText::Plus, .tierColouredPopUp = true, .missSpeech = kMissed,
    .firstArrowLifeSeconds = 1};
// Differs from time attack only in its help key and in showing the score without "+".
const ModeRules ModeRules::kDistance{
    .skipHelpKey = PrefKeys::kDistanceSkipHelp, .hidePlayButton = true, .comboCue = false, .sectors = false,
    .ringPopUpText = RingPopUpText::Plain, .tierColouredPopUp = true, .missSpeech = kMissed,
    .firstArrowLifeSeconds = 1};
// Two players share the level mode's start panel, cues and sectors.
const ModeRules ModeRules::kTwoPlayer = ModeRules::kLevel;
// clang-format on

}  // namespace yc
