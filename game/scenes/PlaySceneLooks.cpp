#include "game/scenes/PlaySceneLooks.h"

#include <glm/gtx/quaternion.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/assets/MeshTarget.h"
#include "game/assets/Meshes.h"
#include "game/match/GameController.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TargetMotions.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {

GameObject* FindIn(Scene& scene, std::string_view name) {
    for (const auto& object : scene.objects())
        if (object->name() == name) return object.get();
    return nullptr;
}

MeshRenderer& Show(GameObject& object, Meshes::Shared mesh, Material material = {}) {
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = material;
    return renderer;
}

void ShowNamed(Scene& scene, std::string_view name, Meshes::Shared mesh) {
    if (GameObject* object = FindIn(scene, name)) Show(*object, std::move(mesh));
}

TargetGeometry GeometryOf(const PlaySceneLayout& layout) {
    TargetGeometry g;
    g.faceRadius = layout.targetRadius;
    g.centreHeight = layout.targetPosition.y;
    g.ringBaseX = PlaySceneLayout::kRingBaseX;
    g.ringStep = PlaySceneLayout::kRingStep;
    g.ringThickness = PlaySceneLayout::kRingThickness;
    g.unitsPerMetre = PlaySceneLayout::kUnitsPerMetre;
    g.bobUnits = TargetMotions::kUpDownUnits;
    return g;
}

// In the first-person view the camera follows a loosed arrow from behind it, and the arrow leaves from
// behind the bow: drawn, the bow would sweep through the whole picture as the camera flies through it. So
// the bow is not drawn while the camera chases the arrow, and is drawn again once the next arrow is nocked
// (the camera is back at the archer's eye a moment later). The arrows nocked on the bow are left alone.
class BowOutOfTheChaseLook : public Behaviour {
public:
    Ref<Shooter> shooter;

    // Room for every model's riser and limbs, so no shot grows the list in play.
    void Awake() override { hiddenLooks_.reserve(64); }
    void LateUpdate() override {
        const Shooter* s = shooter.Get();
        const GameController* match = GameController::data.Get();
        const bool chasing = s && match && match->fpvMode && s->isArrowShooted;
        if (chasing == hidden_) return;
        hidden_ = chasing;
        if (hidden_) {
            hiddenLooks_.clear();  // keeps its storage from shot to shot
            Collect(transform());
            if (s->BowString) hiddenLooks_.emplace_back(s->BowString.Get());
        }
        for (const Ref<Behaviour>& look : hiddenLooks_)
            if (Behaviour* b = look.Get()) b->SetEnabled(!hidden_);
    }

private:
    void Collect(const Transform& under) {
        for (Transform* child : under.children()) {
            if (child->gameObject().GetComponent<Arrow>()) continue;
            if (MeshRenderer* look = child->gameObject().GetComponent<MeshRenderer>(); look && look->enabled())
                hiddenLooks_.emplace_back(look);
            Collect(*child);
        }
    }

    std::vector<Ref<Behaviour>> hiddenLooks_;
    bool hidden_ = false;
};

void DressBow(Scene& scene, PlayScene::Parts& parts) {
    if (Shooter* shooter = parts.shooter)
        if (GameObject* bow = shooter->Bow.Get()) bow->AddComponent<BowOutOfTheChaseLook>().shooter = shooter;
    // The riser and limbs are the equipped bow's model (see BowUsed); the string's ends are every bow's.
    ShowNamed(scene, "BowStringStart", Meshes::BowStringAnchor());
    ShowNamed(scene, "BowStringEnd", Meshes::BowStringAnchor());
    if (GameObject* string = FindIn(scene, "BowString"))
        if (LineRenderer* line = string->GetComponent<LineRenderer>()) {
            line->startWidth = line->endWidth = 0.025f;
            line->color = {0.93f, 0.92f, 0.86f, 1};
        }
}

// Shows a mesh made in the target rig's frame on one part below the rig, wherever the scene put that part.
void ShowInRigFrame(GameObject& part, const Transform& rig, const Mesh& inRig) {
    const Matrix4 partToRig = rig.worldToLocalMatrix() * part.transform().localToWorldMatrix();
    MeshBuilder b;
    b.Add(inRig, glm::inverse(partToRig));
    Show(part, std::make_shared<const Mesh>(b.Take()));
}

// The target's own pole holds the face up only where no set-up does: a mode's scene may add the
// set-ups (board, pole, stand) under the rig after the shared content, so this is decided when the
// scene wakes, once every builder has run.
class BarePoleLook : public Behaviour {
public:
    TargetGeometry geometry;

    void Awake() override {
        const Transform& rig = transform();
        for (const char* setUp : {PlaySceneLooks::kBoardSetUp, PlaySceneLooks::kPoleSetUp, PlaySceneLooks::kStandSetUp})
            if (rig.Find(setUp)) return;
        if (Transform* pole = rig.Find("Pole")) {
            MeshBuilder post;
            post.Add(MeshTarget::PoleMast(geometry)).Add(MeshTarget::PoleFoot(geometry));
            ShowInRigFrame(pole->gameObject(), rig, post.Take());
        }
    }
};

// An arrow that scored is drawn square to the face and deep in the boss, its tip where it struck: what
// shows is a short stub whose fletching covers the ring the tip is in. Drawn as it flew, at the angle it
// came down, its fletching would stand over the ring above, a lower score than the one it got.
// On a pooled arrow it re-poses the model when the arrow hits and puts it back when the arrow is used
// again; on a dummy copy, left where the arrow struck, it poses it once.
class StuckArrowLook : public Behaviour {
public:
    Ref<Transform> model;  // what is drawn: the arrow's model root, its tip at +kTipZ along its own z
    bool isDummy = false;

    static constexpr float kTipZ = 0.5f;           // the model's tip, from its middle (a one-unit arrow)
    static constexpr float kVisibleLength = 0.3f;  // world units of shaft left in front of the face
    // A stuck arrow is seen end on, where a shaft drawn true to size is a speck on the rings: it is drawn this
    // much thicker, so its nock and fletching stand out on any ring and still cover no more than a ring's width.
    static constexpr float kStuckThickness = 2.2f;

    void Awake() override {
        if (Transform* m = model.Get()) {
            restPosition_ = m->localPosition();
            restRotation_ = m->localRotation();
            restScale_ = m->localScale();
        }
        flight_ = GetComponent<Arrow>();
    }
    void OnEnable() override { Restore(); }
    void Start() override {
        if (isDummy) Sink();
    }
    void LateUpdate() override {
        const Arrow* arrow = flight_.Get();
        if (!arrow) return;
        if (arrow->hitted && !sunk_) Sink();
        if (!arrow->hitted && !arrow->thrown && sunk_) Restore();
    }

private:
    void Sink() {
        Transform* m = model.Get();
        const GameObject* face = GameObject::Find("target");
        if (!m || !face) return;
        const Vector3 outward = face->transform().right();  // rings face +x of the target
        const Vector3 tip = m->TransformPoint({0, 0, kTipZ});
        const Vector3 into = -outward;
        const Quaternion square = glm::rotation(m->forward(), into) * m->rotation();
        const Vector3 sunkTip = tip + into * (2.0f * kTipZ - kVisibleLength);
        m->SetPositionAndRotation(sunkTip - into * kTipZ, square);
        m->SetLocalScale(restScale_ * Vector3(kStuckThickness, kStuckThickness, 1));
        sunk_ = true;
        // The arrow has arrived: its trail would only hang between the face and the close-up after the hit.
        if (!isDummy)
            if (Transform* trail = transform().Find(PlayScene::kTrail)) trail->gameObject().SetActive(false);
    }
    void Restore() {
        if (Transform* m = model.Get()) {
            m->SetLocalPosition(restPosition_);
            m->SetLocalRotation(restRotation_);
            m->SetLocalScale(restScale_);
        }
        sunk_ = false;
    }

    Ref<Arrow> flight_;
    Vector3 restPosition_{0, 0, 0};
    Quaternion restRotation_{1, 0, 0, 0};
    Vector3 restScale_{1, 1, 1};
    bool sunk_ = false;
};

void DressTarget(Scene& scene, PlayScene::Parts& parts, const PlaySceneLayout& layout) {
    const TargetGeometry g = GeometryOf(layout);
    if (GameObject* target = parts.target) {
        Show(SceneKit::Child(scene, target, "Face"), Meshes::TargetFace(g));
        Show(SceneKit::Child(scene, target, "Boss"), Meshes::TargetBoss(g));
    }
    if (GameObject* rig = parts.targetRig) rig->AddComponent<BarePoleLook>().geometry = g;
}

}  // namespace

void PlaySceneLooks::DressArrow(GameObject& arrow, Transform& body, GameObject& trail) {
    // The shaft is the equipped arrow's model (see ArrowUsed).
    arrow.AddComponent<StuckArrowLook>().model = &body;
    ParticleEmitter& emitter = trail.AddComponent<ParticleEmitter>();
    ParticleEmitterSettings& s = emitter.settings;
    // Born along the flight, one every few centimetres, so the trail is one wisp however fast the arrow
    // flies and stops growing when it sticks.
    emitter.emitPerMetre = 16;
    s.maxParticles = 400;
    s.ratePerSecond = 0;
    s.minLifetime = 0.35f;
    s.maxLifetime = 0.6f;
    s.spawnBox = {0.02f, 0.02f, 0.02f};
    s.velocityJitter = {0.1f, 0.1f, 0.1f};
    s.acceleration = {0, 0.3f, 0};
    s.startSize = 0.05f;
    s.endSize = 0.12f;
    s.startColor = {1.0f, 0.97f, 0.88f, 0.4f};
    s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
}

void PlaySceneLooks::DressTargetSetUps(const TargetSetUps& s, const PlaySceneLayout& layout) {
    const TargetGeometry g = GeometryOf(layout);
    const Transform& rig = s.rig->transform();
    const std::pair<GameObject*, Mesh> parts[] = {
        {s.board, MeshTarget::EaselLedge(g)},     {s.legLeft, MeshTarget::EaselLeg(g, -1)},
        {s.legRight, MeshTarget::EaselLeg(g, 1)}, {s.legBack, MeshTarget::EaselBackLeg(g)},
        {s.mast, MeshTarget::PoleMast(g)},        {s.foot, MeshTarget::PoleFoot(g)},
        {s.frame, MeshTarget::StandFrame(g)},     {s.base, MeshTarget::StandBase(g)},
    };
    for (const auto& [part, mesh] : parts) ShowInRigFrame(*part, rig, mesh);
}

void PlaySceneLooks::DressDummyArrow(GameObject& dummy, Transform& shaft) {
    StuckArrowLook& look = dummy.AddComponent<StuckArrowLook>();
    look.model = &shaft;
    look.isDummy = true;
}

GameObject& PlaySceneLooks::BuildMeadow(Scene& scene, const PlaySceneLayout& layout) {
    GameObject& root = SceneKit::Child(scene, nullptr, "Environment_Meadow");
    Show(SceneKit::Child(scene, &root, "Field"), Meshes::MeadowField());
    // The lane runs from just behind the target to beyond the farthest bow position of the levels.
    const float laneEnd = std::max(layout.bowPosition.x, 64.0f) + 6.0f;
    Show(SceneKit::Child(scene, &root, "Lane"), Meshes::MeadowLane(layout.targetPosition.x - 4.0f, laneEnd));
    Show(SceneKit::Child(scene, &root, "Hills"), Meshes::MeadowHills());
    Show(SceneKit::Child(scene, &root, "Bank"), Meshes::MeadowBank());
    Show(SceneKit::Child(scene, &root, "Trees"), Meshes::MeadowTrees());
    Show(SceneKit::Child(scene, &root, "Fence"), Meshes::MeadowFence());
    Show(SceneKit::Child(scene, &root, "HayBales"), Meshes::MeadowHayBales());
    return root;
}

ParticleEmitter& PlaySceneLooks::BuildRain(Scene& scene, const PlaySceneLayout& layout) {
    const Vector3 over = (layout.bowPosition + layout.targetPosition) * 0.5f + Vector3(0, 14, 0);
    GameObject& object = SceneKit::Child(scene, nullptr, "Rain", over);
    ParticleEmitter& rain = object.AddComponent<ParticleEmitter>();
    ParticleEmitterSettings& s = rain.settings;
    s.maxParticles = 2400;
    s.ratePerSecond = 1500;
    s.minLifetime = s.maxLifetime = 1.5f;
    s.spawnBox = {80, 2, 40};
    s.velocity = {-1.5f, -13.0f, 0};
    s.velocityJitter = {0.3f, 1.0f, 0.3f};
    s.startSize = s.endSize = 0.025f;
    s.startColor = s.endColor = {0.75f, 0.80f, 0.90f, 0.45f};
    rain.roundParticles = false;
    rain.velocityStretch = 0.04f;
    rain.prewarmSeconds = 1.5f;
    object.SetActive(false);
    return rain;
}

ParticleEmitter& PlaySceneLooks::BuildSnow(Scene& scene, const PlaySceneLayout& layout) {
    const Vector3 over = (layout.bowPosition + layout.targetPosition) * 0.5f + Vector3(0, 12, 0);
    GameObject& object = SceneKit::Child(scene, nullptr, "Snow", over);
    ParticleEmitter& snow = object.AddComponent<ParticleEmitter>();
    ParticleEmitterSettings& s = snow.settings;
    s.maxParticles = 2400;
    s.ratePerSecond = 280;
    s.minLifetime = 7.0f;
    s.maxLifetime = 8.0f;
    s.spawnBox = {80, 2, 40};
    s.velocity = {-0.4f, -1.6f, 0};
    s.velocityJitter = {0.4f, 0.3f, 0.4f};
    s.startSize = s.endSize = 0.08f;
    s.startColor = s.endColor = {1, 1, 1, 0.9f};
    snow.prewarmSeconds = 8.0f;
    object.SetActive(false);
    return snow;
}

void PlaySceneLooks::Dress(Scene& scene, PlayScene::Parts& parts, const PlaySceneLayout& layout) {
    DressBow(scene, parts);
    DressTarget(scene, parts, layout);
}

}  // namespace yc
