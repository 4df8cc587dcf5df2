/*
 * Keeps the hit runs in the controller's own fields: CountHit raises them and reports which cues
 * are due, Reset zeroes them, and PaintLamps works from the count it is given.
 */
#include "game/match/ComboCounter.h"

#include "engine/ui/Image.h"
#include "game/match/RingTier.h"

namespace yc {

ComboCounter::HitCues ComboCounter::CountHit(int ringScore, int aimComboThreshold, int targetComboThreshold) {
    HitCues cues;
    hits_ += 1;
    aimHits_ += 1;
    // With a threshold of 5 the fifth hit sets this; the sixth compares 6 with 5 and stays silent.
    cues.aimCombo = aimHits_ == aimComboThreshold;
    if (RingTier::IsYellow(ringScore)) {
        yellowHits_ += 1;
        targetHits_ += 1;
        cues.targetCombo = targetHits_ == targetComboThreshold;
        cues.yellow = true;
    } else {
        // Only the yellow run breaks; the run of hits goes on.
        yellowHits_ = 0;
        targetHits_ = 0;
    }
    return cues;
}

void ComboCounter::Reset() { hits_ = yellowHits_ = aimHits_ = targetHits_ = 0; }

void ComboCounter::PaintLamps(std::span<const Ref<Image>> lamps, int litCount, const Color& unlit) {
    for (std::size_t i = 0; i < lamps.size(); ++i)
        if (Image* lamp = lamps[i].Get()) lamp->color = litCount >= static_cast<int>(i) + 1 ? kLitLamp : unlit;
}

}  // namespace yc
