#include "game/scenes/DistanceScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/data/IO.h"
#include "game/match/ControllerDistance.h"
#include "game/match/GameController.h"
#include "game/match/StartPanel.h"
#include "game/scenes/MatchHud.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/Transformer.h"

namespace yc {

namespace {
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopCentre{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kHeart{0.92f, 0.2f, 0.3f, 1};
constexpr int kHeartSlots = 20;
constexpr int kHeartsPerRow = 10;
constexpr float kHeartsX = 76;
constexpr float kHeartStep = 26;
constexpr float kHeartRowStep = 28;
constexpr Color kBankGrass{0.40f, 0.60f, 0.25f, 1};
// As high as the bow stands above the field in the other modes.
constexpr float kBowAboveBank = PlaySceneLayout::kCentreHeight;
constexpr float kBankAhead = 5;  // the bank's front edge, ahead of the first bow position
constexpr float kBankWidth = 8;
// The motion the target starts in and keeps: up and down; the controller only sets its speed.
constexpr const char* kTargetMotion = "target_1";
}  // namespace

PlaySceneLayout DistanceScene::DefaultLayout() {
    PlaySceneLayout layout;
    layout.bowPosition = ControllerDistance::BowPosition(kStartDistance);
    return layout;
}

void DistanceScene::BuildRange(Scene& scene) {
    // The shared ground ends 200 units behind the target; the range goes on past any distance
    // reached, so a short arrow far back still lands on ground.
    GameObject& far =
        SceneKit::Tagged(SceneKit::Child(scene, nullptr, "GroundFar", {200 + kRangeLength * 0.5f, -0.5f, 0}), "ground");
    far.AddComponent<BoxCollider>().size = {kRangeLength, 1, 60};

    // The bow shoots from 6 m up: it stands on a grassy bank that starts a little in front of
    // the first position and runs the whole range back. Looks only: a collider this close under
    // the drawn arrow would catch it on the string, so a short arrow ends on the field below.
    const float top = ControllerDistance::kBowHeight - kBowAboveBank;
    const float from = ControllerDistance::BowPosition(kStartDistance).x - kBankAhead;
    const float length = 200 + kRangeLength - from;
    const Vector3 size{length, top, kBankWidth};
    GameObject& bank = SceneKit::Child(scene, nullptr, "FiringBank", {from + length * 0.5f, top * 0.5f, 0});
    MeshRenderer& look = bank.AddComponent<MeshRenderer>();
    look.mesh = std::make_shared<const Mesh>(MeshBuilder::Box(size));
    look.material.baseColor = kBankGrass;
}

void DistanceScene::BuildHud(Scene& scene, const PlaySceneLayout& layout, Parts& parts) {
    ControllerDistance& c = *parts.controller;
    GameObject& hud = *parts.play.hud;
    const MatchHud::Parts h =
        MatchHud::Build(scene, layout, parts.play,
                        {.score = false, .arrows = false, .sectors = false, .comboPopUp = false, .arrowsPopUp = false});
    MatchHud::WireCommon(c, h);

    c.distanceTxt =
        &MatchHud::Value(scene, hud, "distanceTxt", "",
                         {.anchor = kTopCentre, .position = {0, -30}, .size = {320, 64}, .pivot = kTopCentre}, 52);
    UiKit::Label(scene, hud, "BestCaption", "Best",
                 {.anchor = kTopCentre, .position = {-66, -100}, .size = {100, 34}, .pivot = kTopCentre},
                 {.fontSize = 24, .alignment = TextAnchor::MiddleRight});
    c.bestDistanceTxt =
        &UiKit::Label(scene, hud, "bestDistanceTxt", "-",
                      {.anchor = kTopCentre, .position = {74, -100}, .size = {140, 34}, .pivot = kTopCentre},
                      {.fontSize = 26, .alignment = TextAnchor::MiddleLeft, .bold = true});

    // Lives, where the other modes show arrows left: the count, then one heart a life, in rows
    // of ten. The controller shows as many as there are lives; the count is exact past the last.
    c.My_Lifes_Text = &UiKit::Label(scene, hud, "My_Lifes_Text", "3",
                                    {.anchor = kTopLeft, .position = {24, -52}, .size = {50, 40}, .pivot = kTopLeft},
                                    {.fontSize = 34, .alignment = TextAnchor::MiddleLeft, .bold = true});
    for (int i = 0; i < kHeartSlots; ++i) {
        const float x = kHeartsX + kHeartStep * static_cast<float>(i % kHeartsPerRow);
        const float y = -60 - kHeartRowStep * static_cast<float>(i / kHeartsPerRow);
        Image& heart =
            MatchHud::Picture(scene, hud, "Heart" + std::to_string(i),
                              {.anchor = kTopLeft, .position = {x, y}, .size = {24, 22}, .pivot = kTopLeft}, kHeart);
        heart.sprite = MatchHud::HeartSprite();
        heart.gameObject().SetActive(i < ControllerDistance::startLifesCount);
        c.Hearts.emplace_back(&heart.gameObject());
    }
    RectTransform& lives =
        UiKit::Place(scene, hud, "pop_delta_hearts", {.anchor = kTopLeft, .position = {410, -78}, .size = {140, 50}});
    lives.gameObject().AddComponent<Transformer>();
    UiKit::Label(scene, lives.gameObject(), "Text", "", {.anchor = kCentre, .position = {0, 0}, .size = {140, 50}},
                 {.fontSize = 36, .color = kHeart, .bold = true});
    c.pop_delta_hearts = &lives.gameObject();

    // A marker of the distance under its label that slides in when the scene asks for it.
    Image& block = MatchHud::Picture(
        scene, hud, "target_block", {.anchor = kTopCentre, .position = {0, -96}, .size = {240, 4}, .pivot = kTopCentre},
        MatchHud::kTitleColor);
    TweenAnimation& slide = block.gameObject().AddComponent<TweenAnimation>();
    slide.kind = TweenAnimation::Kind::Position;
    slide.fromPosition = {-400, -96, 0};
    slide.toPosition = {0, -96, 0};
    slide.loop = TweenAnimation::LoopMode::Once;
    slide.duration = 0.6f;
    slide.SetEnabled(false);
    c.target_block = &block.gameObject();

    if (GameObject* complete = parts.play.match->PanelComplete.Get()) {
        c.FinalScoreValue = &PlayHud::Stat(scene, *complete, "FinalScoreValue", "Distance", -1);
        c.My_FinalBest_Score_Text = &PlayHud::Stat(scene, *complete, "My_FinalBest_Score_Text", "Best", 1);
    }
    MatchHud::RimLabels(hud);
}

DistanceScene::Parts DistanceScene::Build(Scene& scene, const PlaySceneLayout& layout) {
    Parts parts;
    parts.play = PlayScene::Build(scene, layout);
    BuildRange(scene);

    GameObject& object = SceneKit::Child(scene, &parts.play.match->gameObject(), "ControllerDistance");
    ControllerDistance& c = object.AddComponent<ControllerDistance>();
    parts.controller = &c;
    c.shooter = parts.play.shooter;
    c.startDistance = kStartDistance;

    const MatchHud::TargetParts target = MatchHud::BuildTargetSetups(scene, layout, parts.play);
    target.stand->SetActive(true);
    c.target = target.face;
    if (Animator* motion = parts.play.targetRig->GetComponent<Animator>()) {
        if (motion->runtimeAnimatorController) motion->runtimeAnimatorController->defaultState = kTargetMotion;
        motion->speed = ControllerDistance::kSlowSpeed;
    }

    BuildHud(scene, layout, parts);
    c.Distance_Starting_Text =
        MatchHud::WireStartPanel(scene, parts.play, c, std::string(MatchTypes::kDistance.title), kBriefing, [] {
            const IO* io = IO::data.Get();
            return StartPanel::DistanceFacts(ControllerDistance::startLifesCount, io ? io->bs_distance : 0.0f);
        }).briefing;
    return parts;
}

}  // namespace yc
