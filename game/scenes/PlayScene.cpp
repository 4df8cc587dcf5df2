#include "game/scenes/PlayScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/assets/SoundBank.h"
#include "game/assets/models/EquipmentModels.h"
#include "game/data/ArrowUsed.h"
#include "game/data/BowUsed.h"
#include "game/data/IO.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "game/scenes/AdOverlays.h"
#include "game/scenes/AimHud.h"
#include "game/scenes/BowAnimations.h"
#include "game/scenes/Environments.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/PlaySceneLooks.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/DummyArrowParent.h"
#include "game/shooting/LinkedParts.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {
constexpr float kArrowLength = 1.0f;   // world units, origin at the middle
constexpr float kArrowRadius = 0.03f;  // world units, the collision capsule
constexpr float kSideViewSize = 8.0f;  // orthographic half height, world units
// The side view keeps this much room left of the target, so the target stands inside the picture
// with its stand and an arrow that lands in it, instead of at the very edge.
constexpr float kPivotBeforeTarget = 7.0f;
constexpr int kEquipmentCanvasOrder = 10;
// Opaque: the start panel below must not read through it.
constexpr Color kErrorPanelColor{0.08f, 0.1f, 0.12f, 1.0f};

// Buttons call the match state through a handle, so a button outliving its scene does nothing.
std::function<void()> Call(GameController& match, void (GameController::*method)()) {
    return [ref = Ref<GameController>(&match), method] {
        if (GameController* m = ref.Get()) (m->*method)();
    };
}
}  // namespace

Prefab PlayScene::DummyArrowTemplate() {
    return Prefab("DummyArrow", [](Scene& scene) -> GameObject& {
        GameObject& dummy = scene.CreateGameObject("DummyArrow");
        dummy.AddComponent<DummyArrowParent>();
        GameObject& shaft = SceneKit::Child(scene, &dummy, "Shaft");
        AddArrowModels(scene, shaft, dummy);
        PlaySceneLooks::DressDummyArrow(dummy, shaft.transform());
        return dummy;
    });
}

Prefab PlayScene::ArrowTemplate() {
    return Prefab("Arrow", [](Scene& scene) -> GameObject& {
        GameObject& arrow = scene.CreateGameObject("Arrow");
        arrow.transform().SetPosition({0, -50, 0});  // out of sight until nocked
        Arrow& flight = arrow.AddComponent<Arrow>();
        flight.DummyArrow = DummyArrowTemplate();
        Rigidbody& body = arrow.AddComponent<Rigidbody>();
        body.mass = 1.0f;
        body.collisionDetectionMode = CollisionDetectionMode::Continuous;
        body.SetIsKinematic(true);
        CapsuleCollider& shape = arrow.AddComponent<CapsuleCollider>();
        shape.isTrigger = true;
        shape.radius = kArrowRadius;
        shape.height = kArrowLength;
        shape.direction = 2;
        arrow.AddComponent<AudioSource>();
        // First child: tip, shaft, nock (where the string meets the arrow).
        GameObject& body3d = SceneKit::Child(scene, &arrow, "Body");
        // The tip's own child is the hit point the HUD's hit marker is measured from.
        GameObject& tip = SceneKit::Child(scene, &body3d, "Tip", {0, 0, kArrowLength * 0.5f});
        SceneKit::Child(scene, &tip, "HitPoint");
        SceneKit::Child(scene, &body3d, "Shaft");
        SceneKit::Child(scene, &body3d, "Nock", {0, 0, -kArrowLength * 0.45f});
        AddArrowModels(scene, body3d, arrow);
        GameObject& trail = SceneKit::Child(scene, &arrow, kTrail, {0, 0, -kArrowLength * 0.5f});
        trail.SetActive(false);
        flight.trail = &trail;
        PlaySceneLooks::DressArrow(arrow, body3d.transform(), trail);
        return arrow;
    });
}

Prefab PlayScene::DotTemplate() {
    return Prefab("TrajectoryDot", [](Scene& scene) -> GameObject& {
        GameObject& dot = scene.CreateGameObject("TrajectoryDot");
        SpriteRenderer& sprite = dot.AddComponent<SpriteRenderer>();
        sprite.shape = SpriteShape::Circle;
        sprite.size = {0.35f, 0.35f};
        sprite.color = {1, 1, 1, 0.9f};
        return dot;
    });
}

void PlayScene::BuildTarget(Scene& scene, const PlaySceneLayout& layout, Parts& parts) {
    GameObject& rig = SceneKit::Child(scene, nullptr, "TargetRig", layout.targetPosition);
    rig.AddComponent<Animator>();
    GameObject& target = SceneKit::Tagged(SceneKit::Child(scene, &rig, "target"), "target");
    BoxCollider& board = target.AddComponent<BoxCollider>();
    board.size = {PlaySceneLayout::kBoardDepth, layout.targetRadius * 2.1f, layout.targetRadius * 2.1f};
    // Rings face the bow (+x); smaller rings stand slightly in front of larger ones,
    // so the ring an arrow lands in is the first one it touches.
    for (int score = 1; score <= 10; ++score) {
        GameObject& ring = SceneKit::Tagged(
            SceneKit::Child(
                scene, &target, std::to_string(score),
                {PlaySceneLayout::kRingBaseX + PlaySceneLayout::kRingStep * static_cast<float>(score), 0, 0}),
            "target", Arrow::kRingLayer);
        CylinderCollider& disc = ring.AddComponent<CylinderCollider>();
        disc.radius = layout.targetRadius * static_cast<float>(11 - score) / 10.0f;
        disc.height = PlaySceneLayout::kRingThickness;
        disc.direction = 0;
    }
    const float poleHeight = std::max(0.2f, layout.targetPosition.y - layout.targetRadius);
    constexpr float kPoleWidth = 0.1f * PlaySceneLayout::kUnitsPerMetre;
    GameObject& pole = SceneKit::Tagged(
        SceneKit::Child(scene, &rig, "Pole", {0, -layout.targetPosition.y + poleHeight * 0.5f, 0}), "pole");
    pole.AddComponent<BoxCollider>().size = {kPoleWidth, poleHeight, kPoleWidth};
    parts.targetRig = &rig;
    parts.target = &target;
    parts.targetPole = &pole;
}

void PlayScene::BuildGroundAndDeadZone(Scene& scene) {
    // Every shot must end: the ground reaches far to both sides, for an arrow aimed well off line.
    GameObject& ground = SceneKit::Tagged(SceneKit::Child(scene, nullptr, "Ground", {0, -0.5f, 0}), "ground");
    ground.AddComponent<BoxCollider>().size = {400, 1, 600};
    // Behind the target, as wide as the ground and higher than any arrow climbs: a shot that flies past
    // is lost the moment it gets there, instead of after a long fall out of sight.
    GameObject& dead = SceneKit::Tagged(SceneKit::Child(scene, nullptr, "DeadZone", {-40, 90, 0}), "deadZone");
    dead.AddComponent<BoxCollider>().size = {4, 200, 600};
}

PlayScene::BowParts PlayScene::BuildBow(Scene& scene, const PlaySceneLayout& layout) {
    BowParts parts;
    GameObject& bow = SceneKit::Child(scene, nullptr, "Bow", layout.bowPosition, {0, -180, 0});
    parts.bow = &bow;
    bow.AddComponent<Animator>().runtimeAnimatorController = BowAnimations::Controller();
    bow.AddComponent<Rigidbody>().SetIsKinematic(true);
    parts.grip = &SceneKit::Child(scene, &bow, kGrip);
    // Two limbs on springy hinges; the string runs between their tips.
    struct Limb {
        const char* name;
        const char* stringEnd;
        GameObject** limb;
        GameObject** end;
    } const limbs[] = {{kLimbTop, "BowStringStart", &parts.limbTop, &parts.stringStart},
                       {kLimbBottom, "BowStringEnd", &parts.limbBottom, &parts.stringEnd}};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        GameObject& limb = SceneKit::Child(scene, &bow, limbs[i].name, {0, 0.12f * side, 0});
        *limbs[i].limb = &limb;
        Rigidbody& body = limb.AddComponent<Rigidbody>();
        body.mass = 0.3f;
        body.useGravity = false;
        HingeJoint& hinge = limb.AddComponent<HingeJoint>();
        hinge.connectedBody = bow.GetComponent<Rigidbody>();
        hinge.axis = {0, 0, side};
        hinge.useSpring = true;
        *limbs[i].end = &SceneKit::Child(scene, &limb, limbs[i].stringEnd, {-0.45f, 0.85f * side, 0});
    }
    return parts;
}

void PlayScene::AddArrowModels(Scene& scene, GameObject& parent, GameObject& arrow) {
    ArrowUsed& used = arrow.AddComponent<ArrowUsed>();
    for (int item = 1; item <= EquipmentModels::kArrowCount; ++item) {
        GameObject& model = SceneKit::Child(scene, &parent, "ArrowModel" + std::to_string(item));
        model.AddComponent<MeshRenderer>().mesh = EquipmentModels::Arrow(item);
        model.SetActive(false);
        used.Arrow.emplace_back(&model);
    }
}

std::vector<Ref<GameObject>> PlayScene::AddBowModels(Scene& scene, const BowParts& bow) {
    std::vector<Ref<GameObject>> models;
    // Each model's riser sits on the grip; its limbs hang under the limbs' hinges so they bend with them,
    // and come and go with the riser.
    for (int item = 1; item <= EquipmentModels::kBowCount; ++item) {
        const std::string name = "BowModel" + std::to_string(item);
        GameObject& model = SceneKit::Child(scene, bow.grip, name);
        model.AddComponent<MeshRenderer>().mesh = EquipmentModels::BowRiser(item);
        LinkedParts& limbs = model.AddComponent<LinkedParts>();
        for (auto [limb, top] : {std::pair{bow.limbTop, true}, std::pair{bow.limbBottom, false}}) {
            GameObject& part = SceneKit::Child(scene, limb, name + (top ? "Top" : "Bottom"));
            part.AddComponent<MeshRenderer>().mesh = EquipmentModels::BowLimb(item, top);
            part.SetActive(false);
            limbs.parts.emplace_back(&part);
        }
        model.SetActive(false);
        models.emplace_back(&model);
    }
    return models;
}

void PlayScene::BuildEquipmentCheck(Scene& scene, Parts& parts, std::vector<Ref<GameObject>> bowModels) {
    // Its own canvas above the match's panels: nothing can be played until the player has been to the shop.
    Canvas& canvas = UiKit::MakeCanvas(scene, "EquipmentCanvas", kEquipmentCanvasOrder);
    GameObject& root = canvas.gameObject();
    BowUsed& used = SceneKit::Child(scene, nullptr, "BowUsed").AddComponent<BowUsed>();
    const auto panel = [&](const char* name, const char* title, const char* message) -> GameObject& {
        GameObject& p = UiKit::FullPanel(scene, root, name, kErrorPanelColor).gameObject();
        UiKit::Label(scene, p, "Title", title, {.position = {0, 150}, .size = {900, 80}},
                     {.fontSize = 56, .color = {1.0f, 0.86f, 0.45f, 1}, .bold = true});
        UiKit::Label(scene, p, "Message", message, {.position = {0, 50}, .size = {820, 100}}, {.fontSize = 28});
        UiKit::MakeButton(scene, p, "Shop", "Shop", {.position = {-170, -80}, .size = {300, 76}},
                          Call(*parts.match, &GameController::Load_Shop));
        UiKit::MakeButton(scene, p, "Menu", "Menu", {.position = {170, -80}, .size = {300, 76}},
                          Call(*parts.match, &GameController::LoadMenu));
        p.SetActive(false);
        return p;
    };
    used.Arrow_Error_Panel = &panel("Arrow_Error_Panel", "No arrow equipped",
                                    "Pick your arrows in the shop: the wooden ones are yours already.");
    used.Bow_Error_Panel =
        &panel("Bow_Error_Panel", "No bow equipped", "Pick your bow in the shop: the hunter's bow is yours already.");
    used.Bow = std::move(bowModels);
}

SoundController& PlayScene::BuildSound(Scene& scene) {
    GameObject& object = SceneKit::Child(scene, nullptr, "SoundController");
    SoundController& sound = object.AddComponent<SoundController>();
    GameObject& music = SceneKit::Child(scene, &object, "Music");
    AudioSource& musicSource = music.AddComponent<AudioSource>();
    sound.musicSource = &musicSource;
    for (int i = 0; i < 4; ++i)
        sound.soundSources.emplace_back(
            SceneKit::Child(scene, &object, "Effects" + std::to_string(i)).AddComponent<AudioSource>());
    const SoundBank& bank = SoundBank::Get();
    sound.UIButton = bank.Clip("UIButton");
    sound.arrowHitTarget = bank.Clip("arrowHitTarget");
    sound.arrowHitGround = bank.Clip("arrowHitGround");
    sound.arrowHitPole = bank.Clip("arrowHitPole");
    sound.bowString = bank.Clip("bowString");
    sound.hitTarget = bank.Clip("hitTarget");
    sound.hitBullsEye = bank.Clip("hitBullsEye");
    sound.bonusOpen = bank.Clip("bonusOpen");
    sound.newRecord = bank.Clip("newRecord");
    sound.gameOver = bank.Clip("gameOver");
    sound.applausesound = bank.Clip("applausesound");
    sound.wonapplause = bank.Clip("wonapplause");
    sound.error_sound = bank.Clip("error_sound");
    sound.reward_sound = bank.Clip("reward_sound");
    sound.arrowShots = bank.ArrowShots();
    for (std::size_t i = 0; i < bank.MusicTrackCount(); ++i) sound.tracks.push_back(bank.MusicTrack(i));
    return sound;
}

PlayScene::Parts PlayScene::Build(Scene& scene, const PlaySceneLayout& layout) {
    Parts parts;
    SceneKit::Child(scene, nullptr, "IO").AddComponent<IO>();
    GameObject& matchObject = SceneKit::Child(scene, nullptr, "GameController");
    GameController& match = matchObject.AddComponent<GameController>();
    parts.match = &match;
    parts.sound = &BuildSound(scene);

    BuildTarget(scene, layout, parts);
    BuildGroundAndDeadZone(scene);
    const BowParts bow = BuildBow(scene, layout);

    GameObject& shooterObject = SceneKit::Child(scene, nullptr, "Shooter");
    Shooter& shooter = shooterObject.AddComponent<Shooter>();
    shooter.Bow = bow.bow;
    shooter.ArrowPrefab = ArrowTemplate();
    shooter.ExtendedCrosshairPrefab = DotTemplate();
    GameObject& string = SceneKit::Child(scene, nullptr, "BowString");
    LineRenderer& line = string.AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    shooter.BowString = &line;
    shooter.BowStringStart = &bow.stringStart->transform();
    shooter.BowStringEnd = &bow.stringEnd->transform();
    PlaySceneLooks::DressBow(*bow.stringStart, *bow.stringEnd, line);
    GameObject& tpvCross = SceneKit::Child(scene, nullptr, "TPV_CrossHair");
    SpriteRenderer& ring = SceneKit::Child(scene, &tpvCross, "Sprite").AddComponent<SpriteRenderer>();
    ring.shape = SpriteShape::Ring;
    ring.color = {1, 0.2f, 0.2f, 1};
    tpvCross.SetActive(false);
    shooter.TPV_CrossHair = &tpvCross;
    match.shooter = &shooter;
    parts.shooter = &shooter;

    // The side view: world +x to the right of the screen, the target at the left. The camera
    // starts where its follow comes to rest, with the pivot at the left edge of a 16:9 view,
    // so the first zoom onto the bow frames it as every later one does.
    const Vector3 pivotPosition = layout.targetPosition - Vector3(kPivotBeforeTarget, 0.0f, 0.0f);
    const float restX = pivotPosition.x + kSideViewSize * 16.0f / 9.0f;
    const float middleY = (layout.bowPosition.y + layout.targetPosition.y) * 0.5f;
    GameObject& cameraObject =
        SceneKit::Tagged(SceneKit::Child(scene, nullptr, "Main Camera", {restX, middleY + 1.0f, -30.0f}), "MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = kSideViewSize;
    GameObject& holder = SceneKit::Child(scene, &cameraObject, "CrossHairHolder", {0, 0, 0.4f}, {0, 180, 0});
    // Only a place: the shooter moves it and turns it on and off, and the HUD draws the cross hair
    // there at a fixed size on screen (AimHud), which reads better than a sprite in the world.
    GameObject& fpvCross = SceneKit::Child(scene, &holder, "FPV_CrossHair");
    shooter.FPV_CrossHair = &fpvCross;
    GameObject& pivot = SceneKit::Child(scene, nullptr, "CameraPivot", pivotPosition);
    AdaptiveCamera& rig = cameraObject.AddComponent<AdaptiveCamera>();
    rig.pivot = &pivot;
    rig.shooter = &shooter;
    rig.missLookTarget = parts.target;
    parts.rig = &rig;

    AdOverlays::BuildInterstitial(scene);

    BuildHud(scene, parts);
    AimHud::Build(scene, parts);
    BuildEquipmentCheck(scene, parts, AddBowModels(scene, bow));
    Environments::AddTo(scene, layout);
    PlaySceneLooks::Dress(scene, parts, layout);
    return parts;
}

void PlayScene::BuildHud(Scene& scene, Parts& parts) { PlayHud::Build(scene, parts); }

}  // namespace yc
