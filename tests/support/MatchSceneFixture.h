#pragma once
// A mode's scene, headless: the start panel skipped unless a test wants it, and a hand that
// lands the nocked arrow in a ring (or fails it) as a finished flight would, so rules can be
// pinned without aiming. Cue clips are swapped for short ones, so the four-source pool is
// free for every cue, and the audio engine keeps a log of what played.
#include <string_view>

#include "engine/core/Ref.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
class Animator;
class Arrow;
class Image;
class Text;
}  // namespace yc

namespace yc::test {

class MatchSceneFixture : public PlaySceneFixture {
public:
    void SetUp() override;
    void TearDown() override;

    // Sets every mode's help-skip key, then loads the scene; its first frame has run.
    void LoadMatch(bool skipHelp = true);
    static void SetSkipHelp(bool skip);
    Arrow& nocked();
    // The nocked arrow ends its flight in this ring, or fails.
    void Land(int ringScore);
    void Miss();
    // Starts of a cue clip since the scene was loaded.
    int CueCount(std::string_view cue) const;
    bool SuccessShown() const;
    bool FailShown() const;
    bool CompleteShown() const;
    static float Alpha(const Ref<Image>& image);
    // One shot with the aiming helper's drag, to its end; true when it hit, with the ring in lastScore.
    bool ShootAndLand(Vector2 drag);
    // Waits out the input lock and the camera's step to the next arrow.
    void NextArrow() { StepGameSeconds(1.2f); }
    // Steps until a shot pressed now, released releaseFrames later and flying flightSeconds of game
    // time, reaches the target when its sine motion passes its rest point (phase 0 or 0.5).
    // periodSeconds is one sweep in game time at the animator's present speed.
    void WaitForTargetAtRest(const Animator& motion, float periodSeconds, float flightSeconds, int releaseFrames = 8);
    static const std::string& Label(const Ref<Text>& text);

    int lastScore = 0;
    // A drag that sends the arrow high over the target.
    static constexpr Vector2 kOver{0.2f, -0.2f};
};

}  // namespace yc::test
