/*
 * Carries the steps the match modes share, acting on the owner's fields through f_ and choosing
 * variants by the ModeRules row. A hit runs through CountHit, CollectSector, the pop-ups and
 * MarkHit; a miss through MissLabel, HideHitMarker and SayMiss; UpdateLamps and GoNextArrow
 * prepare the next arrow. The mode decides which steps to call and when, as they do not chain
 * themselves. Most steps quietly do nothing when the label, sound or controller they need is
 * absent.
 */
#include "game/match/ModeCommon.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "game/match/HitPopUps.h"
#include "game/match/HudLabel.h"
#include "game/match/RingTier.h"
#include "game/match/SpeechCaption.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/Target.h"

namespace yc {

// The combo counter is built on the same four counters that the pop-ups and lamps read from f_. A
// rules row with sectors requires both Sectors and sectorSprites to be set, since they are
// dereferenced unchecked; without sectors they may be null.
ModeCommon::ModeCommon(Behaviour& owner, const ModeRules& rules, Fields fields)
    : owner_(owner),
      rules_(rules),
      f_(fields),
      combo_(fields.comboHits, fields.comboYellowHits, fields.comboHits_bonusAim, fields.comboHits_bonusTarget),
      startPanel_(rules.skipHelpKey) {
    if (rules.sectors) sectors_.emplace(*fields.Sectors, *fields.sectorSprites);
}

void ModeCommon::FindVoice() {
    // The flag records that the search was made, not that it succeeded, so a voice that is not
    // found is not searched for again on every line.
    if (voiceFound_) return;
    voice_ = TextToSpeech::Get().FindVoiceByName(f_.VoiceName);
    voiceFound_ = true;
}

// ---- Start panel -------------------------------------------------------------------------------

bool ModeCommon::OpenStartPanel() {
    // False means that no panel was opened and that play has not begun either; calling BeginPlay
    // is then up to the caller.
    if (startPanel_.IsSkipped()) return false;
    // The briefing is handed voice_ just below, so the search has to come first.
    FindVoice();
    startPanel_.Open(owner_, f_.PanelStart.Get(), f_.Play_Button.Get(), rules_.hidePlayButton, f_.briefing.Get(),
                     voice_);
    return true;
}

void ModeCommon::BeginPlay() {
    // The HUD and the InGame state come on before the panel closes. The panel closes even when
    // there is no controller.
    if (GameController* match = GameController::data.Get()) match->StartPlay();
    StartPanel::Close(f_.PanelStart.Get());
}

void ModeCommon::ShowPlayButton() { StartPanel::ShowPlayButton(f_.Play_Button.Get()); }

void ModeCommon::ToggleNoShowAgain() { startPanel_.ToggleNoShowAgain(); }

void ModeCommon::Unlock() {
    // Only the flag is set; unlike StartPlay, this leaves gameState and the HUD as they are.
    if (GameController* match = GameController::data.Get()) match->isPlaying = true;
}

// ---- A new match -------------------------------------------------------------------------------

void ModeCommon::ReadLampDefaultColor() {
    // Has to run before the first UpdateLamps, which may repaint the lamp read here. The first
    // target lamp stands for both rows, so aim lamps go back to this colour too.
    if (!f_.targetLamps.empty())
        if (const Image* first = f_.targetLamps.front().Get()) f_.lampDefaultColor = first->color;
}

void ModeCommon::HidePopUp(const Ref<Text>& popUp) {
    // Scaled to nothing instead of deactivated: the object stays active, and the pop-up tweens can
    // grow it from zero.
    if (Text* t = popUp.Get()) t->transform().SetLocalScale({0, 0, 0});
}

void ModeCommon::ResetSectors() {
    if (sectors_) sectors_->Reset();
}

// ---- A hit -------------------------------------------------------------------------------------

void ModeCommon::CountHit(int ringScore) {
    // Comes before the pop-ups of the same hit, because they read comboHits to choose their text
    // and whether to show.
    const ComboCounter::HitCues cues = combo_.CountHit(ringScore, f_.bonusAimCombo, f_.bonusTargetCombo);
    // One hit may finish both runs, and each then asks for the bonus cue separately.
    if (cues.aimCombo) SetBonusState(true);
    if (cues.targetCombo) SetBonusState(true);
    if (cues.yellow)
        if (SoundController* sound = SoundController::data.Get()) sound->PlayApplauseSound();
}

bool ModeCommon::CollectSector(int ringScore) {
    // A mode without sectors gets the same false as a hit that does not complete the set.
    if (!sectors_) return false;
    const bool complete = sectors_->Hit(ringScore);
    if (complete) SetBonusState(true);
    return complete;
}

void ModeCommon::RingScorePopUp(int ringScore) {
    Text* pop = f_.pop_t_targetScore.Get();
    if (!pop) return;
    switch (rules_.ringPopUpText) {
        case ModeRules::RingPopUpText::PlusWithinRun:
            // A lone hit shows the bare score and a hit within a run shows a gain: ring score 9
            // reads "9" while comboHits is 1 and "+9" once it is 2.
            HudLabel::SetNumber(pop, ringScore, f_.comboHits > 1 ? "+" : "");
            break;
        case ModeRules::RingPopUpText::Plus:
            HudLabel::SetNumber(pop, ringScore, "+");
            break;
        case ModeRules::RingPopUpText::Plain:
            HudLabel::SetNumber(pop, ringScore);
            break;
    }
    if (rules_.tierColouredPopUp && f_.colors)
        pop->color = (*f_.colors)[static_cast<std::size_t>(RingTier::ColorIndex(ringScore))];
    // Text and colour are set even when there is no arrow to place the pop-up over; only the
    // placing and the animation are skipped.
    if (const Transform* tip = HitPopUps::ArrowTip(f_.shooter.Get())) HitPopUps::RingScore(*pop, tip->position());
}

void ModeCommon::ComboPopUp(const Text* scoreLabel, std::optional<int> runSum) {
    // A run starts at the second hit, so a single one shows no combo. Modes without this label
    // leave the pointer null.
    if (f_.comboHits <= 1 || !f_.pop_t_comboScore) return;
    Text* pop = f_.pop_t_comboScore->Get();
    if (!pop) return;
    // Without a sum the label keeps the text it already has, and the pop-up still flies.
    if (runSum) HudLabel::SetNumber(pop, *runSum, "+");
    if (const Transform* tip = HitPopUps::ArrowTip(f_.shooter.Get()))
        HitPopUps::Combo(*pop, tip->position(), scoreLabel);
}

void ModeCommon::ArrowsGainedPopUp(int arrows, const Text* arrowsLabel) {
    // MissLabel writes to this same label, so a gain and a miss replace each other's text.
    Text* pop = f_.pop_t_arrow ? f_.pop_t_arrow->Get() : nullptr;
    if (!pop) return;
    HudLabel::SetNumber(pop, arrows, "+");
    if (const Transform* tip = HitPopUps::ArrowTip(f_.shooter.Get()))
        HitPopUps::ArrowsGained(*pop, tip->position(), arrowsLabel);
}

void ModeCommon::MarkHit() {
    GameObject* marker = f_.hitPointUI ? f_.hitPointUI->Get() : nullptr;
    const Transform* tip = HitPopUps::ArrowTip(f_.shooter.Get());
    const GameObject* frame = f_.target.Get();
    // All three are checked before HitMarker, which switches the marker on first and takes the
    // others by reference. The target's own axes are the frame, so the mark stays right when the
    // target has moved.
    if (!marker || !tip || !frame) return;
    HitPopUps::HitMarker(*marker, *tip, frame->transform());
}

void ModeCommon::LockInput() {
    // Input is off at once, and the unlock message goes to the owner after kLockSeconds. The owner
    // has to handle that message, since nothing in this method turns input back on.
    if (GameController* match = GameController::data.Get()) match->isPlaying = false;
    owner_.Invoke(kUnlockMessage, kLockSeconds);
}

// ---- A miss ------------------------------------------------------------------------------------

void ModeCommon::MissLabel() {
    Text* pop = f_.pop_t_arrow ? f_.pop_t_arrow->Get() : nullptr;
    if (!pop) return;
    // Assigning in place lets the label reuse its own text storage.
    pop->text.assign("-1");
    if (const Transform* tip = HitPopUps::ArrowTip(f_.shooter.Get())) HitPopUps::MissLabel(*pop, tip->position());
}

void ModeCommon::HideHitMarker() {
    if (f_.hitPointUI) SetActive(*f_.hitPointUI, false);
}

void ModeCommon::SayMiss() {
    // An empty line in the rules row means the mode stays silent on a miss.
    if (!rules_.missSpeech.empty()) Say(rules_.missSpeech);
}

// ---- Between arrows ----------------------------------------------------------------------------

void ModeCommon::UpdateLamps() {
    // Each row is painted from its own counter, so the two may show different progress.
    ComboCounter::PaintLamps(f_.targetLamps, f_.comboHits_bonusTarget, f_.lampDefaultColor);
    ComboCounter::PaintLamps(f_.aimLamps, f_.comboHits_bonusAim, f_.lampDefaultColor);
}

void ModeCommon::GoNextArrow() {
    AdaptiveCamera* rig = AdaptiveCamera::instance.Get();
    const GameController* match = GameController::data.Get();
    if (!rig || !match) return;
    // Keeps the view the player is in and only brings the camera back to the arrow, or to first
    // person; fpvMode is read, not changed.
    if (match->fpvMode)
        rig->GotoFPV();
    else
        rig->CamFocusArrow();
}

Vector3 ModeCommon::SpawnPosition() const {
    if (f_.spawnCollider)
        if (const BoxCollider* spawn = f_.spawnCollider->Get()) return spawn->transform().position();
    // The owner's place stands in both for a mode with no spawn field and for a field left empty.
    return owner_.transform().position();
}

Vector3 ModeCommon::RandomSpawnPoint() const {
    const BoxCollider* spawn = f_.spawnCollider ? f_.spawnCollider->Get() : nullptr;
    if (!spawn) return owner_.transform().position();
    const Bounds b = spawn->bounds();
    // Picks a point in the box's width and height at the depth of its centre. A box centred on (0,
    // 1, 20) and 4 by 2 in size gives x from -2 to 2, y from 0 to 2 and z = 20.
    return b.center +
           Vector3(Random::Range(-b.size().x / 2, b.size().x / 2), Random::Range(-b.size().y / 2, b.size().y / 2), 0);
}

void ModeCommon::UpdateAim() {
    // The shooter holds its own copy of the flag, so this has to be called again after
    // bonusAimActive changes.
    if (Shooter* s = f_.shooter.Get()) s->isAimExtended = f_.bonusAimActive;
}

void ModeCommon::HitNewRecord() {
    // hitRecord is set but not tested here, so a caller that wants the cue once per match must
    // check it first.
    if (SoundController* sound = SoundController::data.Get()) sound->PlayNewRecord();
    f_.hitRecord = true;
}

Target* ModeCommon::TargetMotion() const {
    const GameObject* face = f_.target.Get();
    // The motion component is looked for on the face's parent, not on the face. Null comes back
    // when the face or its parent is absent.
    const Transform* parent = face ? face->transform().parent() : nullptr;
    return parent ? parent->gameObject().GetComponent<Target>() : nullptr;
}

void ModeCommon::Say(std::string_view line) { Say(line, line); }

void ModeCommon::Say(std::string_view spoken, std::string_view shown) {
    // Makes sure the voice has been looked up even when no start panel was opened, as when the
    // player skips it.
    FindVoice();
    SpeechCaption::Say(spoken, shown, voice_);
}

// ---- Bonus state and the debug panel -----------------------------------------------------------

void ModeCommon::SetBonusState(bool enable) {
    // A bonus only sounds its cue, in the modes that have one; no rule switches the flags on.
    if (!enable || !rules_.comboCue) return;
    if (SoundController* sound = SoundController::data.Get()) sound->PlayBonusOpen();
}

void ModeCommon::SwitchTargetUI() {
    GameObject* marker = f_.hitPointUI ? f_.hitPointUI->Get() : nullptr;
    if (!marker) return;
    Transform* parent = marker->transform().parent();
    if (!parent) return;
    // The parent is switched, not the marker, so everything else below that parent shows and hides
    // with it.
    parent->gameObject().SetActive(!marker->activeInHierarchy());
}

void ModeCommon::SwitchAimBonus() {
    SetBonusState(!f_.bonusAimActive);
    UpdateAim();
}

void ModeCommon::SwitchTargetBonus() { SetBonusState(!f_.bonusTargetActive); }

}  // namespace yc
