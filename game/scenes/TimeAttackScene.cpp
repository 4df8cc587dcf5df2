/*
 * Puts together the time-attack scene by adding one mode's controller and widgets to the shared
 * play content. Build makes the play content first, hangs the controller under the match state,
 * then gives it the shooter, target, spawn box and clock before BuildHud and the start panel are
 * wired to it. BuildHud works through the pointers held in Parts, so the controller must be stored
 * there before it is called. The widgets talk to nobody themselves: their addresses go into the
 * controller's fields.
 */
#include "game/scenes/TimeAttackScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/SoundBank.h"
#include "game/data/IO.h"
#include "game/match/ControllerTimeAttack.h"
#include "game/match/GameController.h"
#include "game/match/StartPanel.h"
#include "game/scenes/MatchHud.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {
constexpr Vector2 kTopCentre{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTimeBarSize{520, 18};
}  // namespace

// Only the bow's x differs from the shared layout; the rest keeps PlaySceneLayout's defaults.
PlaySceneLayout TimeAttackScene::DefaultLayout() {
    PlaySceneLayout layout;
    layout.bowPosition.x = kStartBowX;
    return layout;
}

void TimeAttackScene::BuildHud(Scene& scene, const PlaySceneLayout& layout, Parts& parts) {
    ControllerTimeAttack& c = *parts.controller;
    GameObject& hud = *parts.play.hud;
    const MatchHud::Parts h =
        MatchHud::Build(scene, layout, parts.play, {.arrows = false, .sectors = false, .arrowsPopUp = false});
    // Arrows and sectors are switched off above, so beyond the common wiring only the score and
    // its combo pop-up are handed over.
    MatchHud::WireCommon(c, h);
    c.scoreTxt = h.scoreTxt;
    c.pop_t_comboScore = h.pop_t_comboScore;

    // The time bar over the score: its fill is the time left, drained from the right.
    Image& back = MatchHud::Picture(
        scene, hud, "TimeBar",
        {.anchor = kTopCentre, .position = {0, -18}, .size = kTimeBarSize + Vector2(6, 6), .pivot = kTopCentre},
        {0, 0, 0, 0.55f});
    // The fill is 520 by 18 centred on a back 6 units larger both ways, which leaves a dark rim of
    // 3 units around it.
    Image& fill =
        MatchHud::Picture(scene, back.gameObject(), "timeProgress",
                          {.anchor = kCentre, .position = {0, 0}, .size = kTimeBarSize}, {0.35f, 0.85f, 0.45f, 1});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(1);
    c.timeProgress = &fill;

    // The caption is right-aligned and ends 12 units left of the middle, the value is left-aligned
    // and starts 4 units right of it, so they read as one line however many digits the score has.
    UiKit::Label(scene, hud, "BestCaption", "Best",
                 {.anchor = kTopCentre, .position = {-62, -120}, .size = {100, 34}, .pivot = kTopCentre},
                 {.fontSize = 24, .alignment = TextAnchor::MiddleRight});
    c.bestScoreTxt =
        &UiKit::Label(scene, hud, "bestScoreTxt", "0",
                      {.anchor = kTopCentre, .position = {64, -120}, .size = {120, 34}, .pivot = kTopCentre},
                      {.fontSize = 26, .alignment = TextAnchor::MiddleLeft, .bold = true});

    // The final and best scores on the complete panel.
    if (GameObject* complete = parts.play.match->PanelComplete.Get()) {
        c.FinalScoreValue = &PlayHud::Stat(scene, *complete, "FinalScoreValue", "Score", -1);
        c.My_Final_Best_Score = &PlayHud::Stat(scene, *complete, "My_Final_Best_Score", "Best", 1);
    }
    // Kept last, so the labels added above are already under the HUD when it runs.
    MatchHud::RimLabels(hud);
}

TimeAttackScene::Parts TimeAttackScene::Build(Scene& scene, const PlaySceneLayout& layout) {
    Parts parts;
    parts.play = PlayScene::Build(scene, layout);

    // On the match state's object, so its first-frame "ShowPanelStart" reaches the controller.
    GameObject& object = SceneKit::Child(scene, &parts.play.match->gameObject(), "ControllerTimeAttack");
    ControllerTimeAttack& c = object.AddComponent<ControllerTimeAttack>();
    // BuildHud dereferences this pointer, so it has to be set before that call.
    parts.controller = &c;
    c.shooter = parts.play.shooter;
    c.gameSpeed = kGameSpeed;
    c.arrowLifeTime = kArrowLifeSeconds;
    c.Bow_Compound = parts.play.shooter->Bow;

    const MatchHud::TargetParts target = MatchHud::BuildTargetSetups(scene, layout, parts.play);
    target.board->SetActive(true);
    c.target = target.face;
    c.spawnCollider = &MatchHud::BuildSpawnBox(scene, layout.bowPosition, kSpawnAreaSize);

    // The clock sits on its own child of the controller's object. It is handed over with its clip
    // and looping set; Build does not start it.
    AudioSource& clock = SceneKit::Child(scene, &object, "ClockSound").AddComponent<AudioSource>();
    clock.clip = SoundBank::Get().Clip("clockSound");
    clock.loop = true;
    c.ClockSound = &clock;

    BuildHud(scene, layout, parts);
    const Ref<ControllerTimeAttack> mode(&c);
    c.Time_Starting_Text =
        MatchHud::WireStartPanel(scene, parts.play, c, std::string(MatchTypes::kTimeAttack.title), kBriefing, [mode] {
            // The values are read when the callback runs, not when the scene is built. At
            // kGameSpeed a full bar is 100 / 2.5 = 40 seconds; with no controller, or a speed of
            // zero or less, it is given as 0, which also avoids the division by zero. Without IO
            // the best score is given as 0.
            const ControllerTimeAttack* t = mode.Get();
            const IO* io = IO::data.Get();
            const float fullBarSeconds = t && t->gameSpeed > 0 ? 100 / t->gameSpeed : 0;
            return StartPanel::TimeFacts(fullBarSeconds, io ? io->bs_arcade : 0);
        }).briefing;
    return parts;
}

}  // namespace yc
