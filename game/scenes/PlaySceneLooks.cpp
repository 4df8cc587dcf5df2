/*
 * Gives meshes, string settings and particle emitters to objects the scene builders made, and
 * builds the meadow, rain and snow objects itself. The target's meshes derive from one layout
 * through GeometryOf, so face, boss and supports agree in size and height. Dress must run before
 * DressTargetSetUps, and both before the scene wakes: Dress puts a BarePoleLook on the target rig,
 * DressTargetSetUps finds it there and sets its flag, and its Awake reads that flag to decide
 * whether the bare pole gets a mesh.
 */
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
#include "game/scenes/SceneKit.h"
#include "game/scenes/TargetMotions.h"
#include "game/shooting/BowOutOfTheChaseLook.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/StuckArrowLook.h"

namespace yc {

namespace {

// Adds a fresh MeshRenderer without looking for an existing one, so pass an object here once. A
// part that needs two meshes gets two child objects, as the face and boss do.
MeshRenderer& Show(GameObject& object, Meshes::Shared mesh, Material material = {}) {
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = material;
    return renderer;
}

// Radius and height follow the layout passed in; ring spacing and scale are constants. By default
// the face radius is 0.61 * 3 = 1.83 units and its centre is 1.3 * 3 = 3.9 units up.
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

// Shows a mesh made in the target rig's frame on one part below the rig, wherever the scene put that part.
void ShowInRigFrame(GameObject& part, const Transform& rig, const Mesh& inRig) {
    // Takes part space to rig space; its inverse then bakes the mesh into part space. If the part
    // sits at (0, -2, 0) in the rig, unrotated and unscaled, a vertex made at (0, -3, 0) is stored
    // as (0, -1, 0) and is drawn where it was meant. The part must not have a zero scale, or there
    // is no inverse.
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
    Ref<GameObject> pole;
    bool heldBySetUps = false;  // set by the set-ups' dressing

    void Awake() override {
        GameObject* p = pole.Get();
        // With set-ups present their own mast and foot are drawn instead; without a pole object
        // there is nothing to carry the mesh.
        if (heldBySetUps || !p) return;
        MeshBuilder post;
        post.Add(MeshTarget::PoleMast(geometry)).Add(MeshTarget::PoleFoot(geometry));
        // This component sits on the target rig, so its own transform is the rig frame the pole
        // meshes are made in.
        ShowInRigFrame(*p, transform(), post.Take());
    }
};

void DressTarget(Scene& scene, PlayScene::Parts& parts, const PlaySceneLayout& layout) {
    const TargetGeometry g = GeometryOf(layout);
    if (GameObject* target = parts.target) {
        Show(SceneKit::Child(scene, target, "Face"), Meshes::TargetFace(g));
        Show(SceneKit::Child(scene, target, "Boss"), Meshes::TargetBoss(g));
    }
    if (GameObject* rig = parts.targetRig) {
        // Only the inputs are stored here. The fields are filled after AddComponent, so they must
        // be in place before Awake runs.
        BarePoleLook& bare = rig->AddComponent<BarePoleLook>();
        bare.geometry = g;
        bare.pole = parts.targetPole;
    }
}

}  // namespace

void PlaySceneLooks::DressBow(GameObject& stringStart, GameObject& stringEnd, LineRenderer& string) {
    // The string's ends are every bow's.
    Show(stringStart, Meshes::BowStringAnchor());
    Show(stringEnd, Meshes::BowStringAnchor());
    // At 3 units to the metre this is a string a little over 8 mm thick.
    string.startWidth = string.endWidth = 0.025f;
    string.color = {0.93f, 0.92f, 0.86f, 1};
}

void PlaySceneLooks::DressArrow(GameObject& arrow, Transform& body, GameObject& trail) {
    // The shaft is the equipped arrow's model (see ArrowUsed).
    arrow.AddComponent<StuckArrowLook>().model = &body;
    ParticleEmitter& emitter = trail.AddComponent<ParticleEmitter>();
    ParticleEmitterSettings& s = emitter.settings;
    // Born along the flight, one every few centimetres, so the trail is one wisp however fast the arrow
    // flies and stops growing when it sticks.
    emitter.emitPerMetre = 16;
    s.maxParticles = 400;
    // No emission by time: particles come from distance flown alone, so an arrow at rest adds
    // none.
    s.ratePerSecond = 0;
    s.minLifetime = 0.35f;
    s.maxLifetime = 0.6f;
    s.spawnBox = {0.02f, 0.02f, 0.02f};
    s.velocityJitter = {0.1f, 0.1f, 0.1f};
    s.acceleration = {0, 0.3f, 0};
    s.startSize = 0.05f;
    // Each puff more than doubles in size while its opacity falls from 0.4 to 0, so it thins out
    // instead of vanishing at once.
    s.endSize = 0.12f;
    s.startColor = {1.0f, 0.97f, 0.88f, 0.4f};
    s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
}

// Needs the rig and all eight parts non-null, already at their final pose relative to the rig,
// because the meshes are baked against that pose.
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
    // Without this flag the bare pole would be drawn as well as the set-ups. The component is
    // there only if Dress has already run.
    if (BarePoleLook* bare = s.rig->GetComponent<BarePoleLook>()) bare->heldBySetUps = true;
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
    // With the default layout the lane runs from x = -4 to max(34, 64) + 6 = 70. A bow placed
    // beyond 64 still gets 6 units of lane behind it.
    Show(SceneKit::Child(scene, &root, "Lane"), Meshes::MeadowLane(layout.targetPosition.x - 4.0f, laneEnd));
    Show(SceneKit::Child(scene, &root, "Hills"), Meshes::MeadowHills());
    Show(SceneKit::Child(scene, &root, "Bank"), Meshes::MeadowBank());
    Show(SceneKit::Child(scene, &root, "Trees"), Meshes::MeadowTrees());
    Show(SceneKit::Child(scene, &root, "Fence"), Meshes::MeadowFence());
    Show(SceneKit::Child(scene, &root, "HayBales"), Meshes::MeadowHayBales());
    return root;
}

ParticleEmitter& PlaySceneLooks::BuildRain(Scene& scene, const PlaySceneLayout& layout) {
    // Centred between bow and target: by default x = 17 and y = 3.9 + 14 = 17.9.
    const Vector3 over = (layout.bowPosition + layout.targetPosition) * 0.5f + Vector3(0, 14, 0);
    GameObject& object = SceneKit::Child(scene, nullptr, "Rain", over);
    ParticleEmitter& rain = object.AddComponent<ParticleEmitter>();
    ParticleEmitterSettings& s = rain.settings;
    // Room for the steady state: 1500 drops a second living 1.5 s makes 2250 at once. Raise this
    // limit along with the rate or lifetime.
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
    // One full lifetime, so the rain is already at its steady density when first shown.
    rain.prewarmSeconds = 1.5f;
    object.SetActive(false);
    return rain;
}

ParticleEmitter& PlaySceneLooks::BuildSnow(Scene& scene, const PlaySceneLayout& layout) {
    const Vector3 over = (layout.bowPosition + layout.targetPosition) * 0.5f + Vector3(0, 12, 0);
    GameObject& object = SceneKit::Child(scene, nullptr, "Snow", over);
    ParticleEmitter& snow = object.AddComponent<ParticleEmitter>();
    ParticleEmitterSettings& s = snow.settings;
    // Flakes live up to 8 s, so 280 a second gives at most about 2240 at once, within this limit.
    s.maxParticles = 2400;
    s.ratePerSecond = 280;
    s.minLifetime = 7.0f;
    s.maxLifetime = 8.0f;
    s.spawnBox = {80, 2, 40};
    s.velocity = {-0.4f, -1.6f, 0};
    s.velocityJitter = {0.4f, 0.3f, 0.4f};
    s.startSize = s.endSize = 0.08f;
    s.startColor = s.endColor = {1, 1, 1, 0.9f};
    // Matches the longest lifetime, so the snowfall starts fully developed.
    snow.prewarmSeconds = 8.0f;
    object.SetActive(false);
    return snow;
}

void PlaySceneLooks::Dress(Scene& scene, PlayScene::Parts& parts, const PlaySceneLayout& layout) {
    // The shooter's Bow must be set before this call; without a shooter or a bow this look is left
    // out and the target is still dressed.
    if (Shooter* shooter = parts.shooter)
        if (GameObject* bow = shooter->Bow.Get()) bow->AddComponent<BowOutOfTheChaseLook>().shooter = shooter;
    DressTarget(scene, parts, layout);
}

}  // namespace yc
