#pragma once
// The combo counters every mode keeps: hits in a row (any ring) and yellow-tier hits
// in a row, each with the copy that its lamp row shows. The counters are the
// controller's own fields (comboHits, comboYellowHits, comboHits_bonusAim,
// comboHits_bonusTarget); this class holds references to them and applies the rules,
// so the controller must outlive it (it is a member of that controller).
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace yc {

class Image;

class ComboCounter {
public:
    ComboCounter(int& comboHits, int& comboYellowHits, int& comboHits_bonusAim, int& comboHits_bonusTarget)
        : hits_(comboHits),
          yellowHits_(comboYellowHits),
          aimHits_(comboHits_bonusAim),
          targetHits_(comboHits_bonusTarget) {}
    ComboCounter(const ComboCounter&) = delete;
    ComboCounter& operator=(const ComboCounter&) = delete;

    // What one hit set off, in the order the cues sound.
    struct HitCues {
        bool aimCombo = false;     // the hit run just reached the aim threshold
        bool targetCombo = false;  // the yellow run just reached the target threshold
        bool yellow = false;       // a yellow-tier hit: applause
    };
    // Counters are compared for equality only, so each cue sounds once per run of hits.
    HitCues CountHit(int ringScore, int aimComboThreshold, int targetComboThreshold);
    // A miss ends every run.
    void Reset();

    // Lamp i is lit green while at least i + 1 hits of its row are counted.
    static void PaintLamps(std::span<const Ref<Image>> lamps, int litCount, const Color& unlit);
    static constexpr Color kLitLamp{0, 1, 0, 1};

private:
    int& hits_;
    int& yellowHits_;
    int& aimHits_;
    int& targetHits_;
};

}  // namespace yc
