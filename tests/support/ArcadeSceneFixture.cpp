#include "tests/support/ArcadeSceneFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/frontend/SoundController.h"
#include "game/match/GameController.h"
#include "game/match/GameManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc::test {

namespace {

AudioClipPtr ShortClip(const AudioClipPtr& like) {
    const std::string name = like ? like->name() : "cue";
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(40, 0.0f));
}

}  // namespace

void ArcadeSceneFixture::SetUp() {
    PlaySceneFixture::SetUp();
    sceneBuilder = [this](Scene& scene, const PlaySceneLayout& l) {
        ArcadeScene::Parts built = ArcadeScene::Build(scene, l);
        controller = built.controller;
        return built.play;
    };
    AudioEngine::Get().SetPlayLogEnabled(true);
}

void ArcadeSceneFixture::TearDown() {
    AudioEngine::Get().SetPlayLogEnabled(false);
    PlaySceneFixture::TearDown();
}

void ArcadeSceneFixture::SelectLevel(int level, bool skipHelp) {
    GameManager::Instance().Selected_Level = level;
    PlayerPrefs::SetInt("ArcadeSkipHelp", skipHelp ? 1 : 0);
    if (const ControllerArcade::Level* row = ControllerArcade::FindLevel(level)) layout.bowPosition.x = row->bowX;
}

void ArcadeSceneFixture::LoadLevel(int level, bool skipHelp) {
    SelectLevel(level, skipHelp);
    AudioEngine::Get().ClearPlayLog();
    LoadPlayScene();
    if (SoundController* sound = SoundController::data.Get())
        for (AudioClipPtr* cue : {&sound->arrowHitTarget, &sound->bonusOpen, &sound->newRecord, &sound->gameOver,
                                  &sound->applausesound, &sound->wonapplause})
            *cue = ShortClip(*cue);
}

Arrow& ArcadeSceneFixture::nocked() { return *Shooter::shooterr->currentArrow->GetComponent<Arrow>(); }

void ArcadeSceneFixture::Land(int ringScore) {
    nocked().SetHited(ringScore);
    StepFrames(1);
}

void ArcadeSceneFixture::Miss() {
    nocked().SetFailed();
    StepFrames(1);
}

int ArcadeSceneFixture::CueCount(std::string_view cue) const {
    int n = 0;
    for (const PlayLogEntry& e : AudioEngine::Get().PlayLog()) n += e.clipName == cue ? 1 : 0;
    return n;
}

static bool Shown(const Ref<GameObject> GameController::*panel) {
    const GameController* match = GameController::data.Get();
    return match && (match->*panel) && (match->*panel)->activeInHierarchy();
}

bool ArcadeSceneFixture::SuccessShown() const { return Shown(&GameController::Panel_Success); }
bool ArcadeSceneFixture::FailShown() const { return Shown(&GameController::Panel_Fail); }

float ArcadeSceneFixture::Alpha(const Ref<Image>& image) { return image->color.a; }

}  // namespace yc::test
