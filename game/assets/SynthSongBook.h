#pragma once
// The game's music, written out: three tunes in different keys, tempos and moods. Each score carries its
// gain (SynthSong::PeakGain at SoundBank::kMusicSampleRate), so its stream is levelled from the first block;
// a test says the new value when a change to a score or to the synthesis moves it.
#include <vector>

#include "game/assets/SynthSong.h"

namespace yc {

class SynthSongBook {
public:
    // A calm folk tune on harp with bass and pad; an upbeat tourney with drums; a medieval
    // shawm over a drone and a tabor.
    static const std::vector<SynthSong::Score>& Scores();
};

}  // namespace yc
