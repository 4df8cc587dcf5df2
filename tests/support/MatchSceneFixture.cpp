#include "tests/support/MatchSceneFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PrefKeys.h"
#include "game/frontend/SoundController.h"
#include "game/match/GameController.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc::test {

namespace {

AudioClipPtr ShortClip(const AudioClipPtr& like) {
    const std::string name = like ? like->name() : "cue";
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(40, 0.0f));
}

bool Shown(const Ref<GameObject> GameController::*panel) {
    const GameController* match = GameController::data.Get();
    return match && (match->*panel) && (match->*panel)->activeInHierarchy();
}

}  // namespace

void MatchSceneFixture::SetUp() {
    PlaySceneFixture::SetUp();
    AudioEngine::Get().SetPlayLogEnabled(true);
}

void MatchSceneFixture::TearDown() {
    AudioEngine::Get().SetPlayLogEnabled(false);
    PlaySceneFixture::TearDown();
}

void MatchSceneFixture::LoadMatch(bool skipHelp) {
    for (std::string_view key : {PrefKeys::kArcadeSkipHelp, PrefKeys::kTimeSkipHelp, PrefKeys::kDistanceSkipHelp})
        PlayerPrefs::SetInt(key, skipHelp ? 1 : 0);
    AudioEngine::Get().ClearPlayLog();
    LoadPlayScene();
    if (SoundController* sound = SoundController::data.Get())
        for (AudioClipPtr* cue : {&sound->arrowHitTarget, &sound->bonusOpen, &sound->newRecord, &sound->gameOver,
                                  &sound->applausesound, &sound->wonapplause})
            *cue = ShortClip(*cue);
}

Arrow& MatchSceneFixture::nocked() { return *Shooter::shooterr->currentArrow->GetComponent<Arrow>(); }

void MatchSceneFixture::Land(int ringScore) {
    nocked().SetHited(ringScore);
    StepFrames(1);
}

void MatchSceneFixture::Miss() {
    nocked().SetFailed();
    StepFrames(1);
}

void MatchSceneFixture::StepGameSeconds(float seconds) {
    const double until = Time::time() + seconds - 1e-6;
    while (Time::time() < until) StepFrames(1);
}

int MatchSceneFixture::CueCount(std::string_view cue) const {
    int n = 0;
    for (const PlayLogEntry& e : AudioEngine::Get().PlayLog()) n += e.clipName == cue ? 1 : 0;
    return n;
}

bool MatchSceneFixture::SuccessShown() const { return Shown(&GameController::Panel_Success); }
bool MatchSceneFixture::FailShown() const { return Shown(&GameController::Panel_Fail); }
bool MatchSceneFixture::CompleteShown() const { return Shown(&GameController::PanelComplete); }

float MatchSceneFixture::Alpha(const Ref<Image>& image) { return image->color.a; }

const std::string& MatchSceneFixture::Label(const Ref<Text>& text) { return text->text; }

}  // namespace yc::test
