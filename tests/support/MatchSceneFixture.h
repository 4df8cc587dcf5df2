#pragma once
// A mode's scene, headless: the start panel skipped unless a test wants it, and a hand that
// lands the nocked arrow in a ring (or fails it) as a finished flight would, so rules can be
// pinned without aiming. Cue clips are swapped for short ones, so the four-source pool is
// free for every cue, and the audio engine keeps a log of what played.
#include <string_view>

#include "engine/core/Ref.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
class Arrow;
class Image;
class Text;
}  // namespace yc

namespace yc::test {

class MatchSceneFixture : public PlaySceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets every mode's help-skip key, then loads the scene; its first frame has run.
    void LoadMatch(bool skipHelp = true);
    Arrow& nocked();
    // The nocked arrow ends its flight in this ring, or fails.
    void Land(int ringScore);
    void Miss();
    // Steps whole frames until this much game time has passed.
    void StepGameSeconds(float seconds);
    // Starts of a cue clip since the scene was loaded.
    int CueCount(std::string_view cue) const;
    bool SuccessShown() const;
    bool FailShown() const;
    bool CompleteShown() const;
    static float Alpha(const Ref<Image>& image);
    static const std::string& Label(const Ref<Text>& text);
};

}  // namespace yc::test
