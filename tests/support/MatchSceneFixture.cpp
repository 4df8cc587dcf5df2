/*
 * Plays a mode's rules on a loaded scene, either by giving the nocked arrow its outcome directly
 * or by a real drag and flight. LoadMatch comes first, since the helpers reach the scene through
 * the game's global controller and shooter. Results are read from the panels, from the recorded
 * arrow events and from the audio play log.
 */
#include "tests/support/MatchSceneFixture.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PrefKeys.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc::test {

namespace {

// Forty silent samples at 8000 Hz last 5 ms. The clip keeps its name, because CueCount finds cues
// in the play log by name.
AudioClipPtr ShortClip(const AudioClipPtr& like) {
    const std::string name = like ? like->name() : "cue";
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(40, 0.0f));
}

// The member pointer lets one check serve all three panels. Without a controller, or with the
// panel unset, the answer is false.
bool Shown(const Ref<GameObject> GameController::*panel) {
    const GameController* match = GameController::data.Get();
    return match && (match->*panel) && (match->*panel)->activeInHierarchy();
}

}  // namespace

void MatchSceneFixture::SetUp() {
    PlaySceneFixture::SetUp();
    AudioEngine::Get().SetPlayLogEnabled(true);
    // The aiming trials shoot at once: no start panel in front of the bow.
    SetSkipHelp(true);
}

void MatchSceneFixture::SetSkipHelp(bool skip) {
    for (std::string_view key : {PrefKeys::kArcadeSkipHelp, PrefKeys::kTimeSkipHelp, PrefKeys::kDistanceSkipHelp})
        PlayerPrefs::SetInt(key, skip ? 1 : 0);
}

void MatchSceneFixture::TearDown() {
    AudioEngine::Get().SetPlayLogEnabled(false);
    PlaySceneFixture::TearDown();
}

void MatchSceneFixture::LoadMatch(bool skipHelp) {
    SetSkipHelp(skipHelp);
    // Cleared before the load, so cues started in the scene's first frame are counted too.
    AudioEngine::Get().ClearPlayLog();
    LoadPlayScene();
    if (SoundController* sound = SoundController::data.Get())
        for (AudioClipPtr* cue : {&sound->arrowHitTarget, &sound->bonusOpen, &sound->newRecord, &sound->gameOver,
                                  &sound->applausesound, &sound->wonapplause})
            *cue = ShortClip(*cue);
}

// Needs a loaded scene with an arrow on the bow; neither pointer is checked.
Arrow& MatchSceneFixture::nocked() { return *Shooter::shooterr->currentArrow->GetComponent<Arrow>(); }

void MatchSceneFixture::Land(int ringScore) {
    nocked().SetHited(ringScore);
    StepFrames(1);
}

void MatchSceneFixture::Miss() {
    nocked().SetFailed();
    StepFrames(1);
}

int MatchSceneFixture::CueCount(std::string_view cue) const {
    int n = 0;
    for (const PlayLogEntry& e : AudioEngine::Get().PlayLog()) n += e.clipName == cue ? 1 : 0;
    return n;
}

bool MatchSceneFixture::SuccessShown() const { return Shown(&GameController::Panel_Success); }
bool MatchSceneFixture::FailShown() const { return Shown(&GameController::Panel_Fail); }
bool MatchSceneFixture::CompleteShown() const { return Shown(&GameController::PanelComplete); }

bool MatchSceneFixture::ShootAndLand(Vector2 drag) {
    events = {};
    ShootDrag(drag);
    // Without a throw there is no outcome to wait for.
    if (events.throws != 1) return false;
    EXPECT_TRUE(RunUntilOutcome());
    lastScore = events.scores.empty() ? 0 : events.scores.back();
    return events.hits == 1;
}

void MatchSceneFixture::WaitForTargetAtRest(const Animator& motion, float periodSeconds, float flightSeconds,
                                            int releaseFrames) {
    for (int i = 0; i < 2000; ++i) {
        // The release frames are real time and are scaled to game time; the flight is game time
        // already. At time scale 1, 8 frames and a flight of 0.4 s lead by 0.533 s, which is 0.267
        // of a 2 s period, so the wait ends with the motion near phase 0.233 or 0.733.
        const float lead = static_cast<float>(releaseFrames) / 60.0f * Time::timeScale() + flightSeconds;
        const float p = motion.normalizedTime() + lead / periodSeconds;
        // Folds both rest points, 0 and 0.5, onto 0. A phase just short of a rest point folds to
        // just under 0.5, hence the test at both ends.
        const float half = std::fmod(p - std::floor(p), 0.5f);
        if (half < 0.004f || half > 0.496f) return;
        StepFrames(1);
    }
}

float MatchSceneFixture::Alpha(const Ref<Image>& image) { return image->color.a; }

const std::string& MatchSceneFixture::Label(const Ref<Text>& text) { return text->text; }

}  // namespace yc::test
