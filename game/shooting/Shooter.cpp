/*
 * Turns a press, a drag and a release into a shot, and keeps the pool of arrows it shoots.
 * SpawnArrow nocks an arrow and clears isArrowShooted; Press starts the draw, LateUpdate runs Aim
 * while it is held, and Release calls Shoot, which uses the power and ThrowForce left by the last
 * Aim. The first-person view aims by angles and builds power with time, while the side view takes
 * both from the drag, so several steps branch on FpvMode. After a shot, aiming stays off until
 * SpawnArrow runs again.
 */
#include "game/shooting/Shooter.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Handheld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/data/IO.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Arrow.h"

namespace yc {

Ref<Shooter> Shooter::shooterr;

// The methods that can be called by name. The strings given to Invoke below have to match entries
// here, so rename both together.
std::span<const MessageEntry> Shooter::Messages() const {
    static constexpr MessageEntry table[] = {
        YC_MESSAGE(Shooter, DeviceVibrate),
        YC_MESSAGE(Shooter, time_scale_back),
        YC_MESSAGE(Shooter, Touch_Active),
        YC_MESSAGE(Shooter, UpdateAim),
    };
    return table;
}

static void SetFieldOfView(float degrees) {
    if (Camera* camera = Camera::main()) camera->fieldOfView = degrees;
}

static void PlayBowState(const Ref<GameObject>& bow, std::string_view state) {
    if (GameObject* b = bow.Get())
        if (Animator* animator = b->GetComponent<Animator>()) animator->Play(state);
}

static bool FpvMode() {
    const GameController* match = GameController::data.Get();
    return match && match->fpvMode;
}

void Shooter::Awake() {
    shooterr = this;
    SpawnedObjects = &gameObject().scene().CreateGameObject("SpawnedObjects");
    isPressed = false;
    isArrowShooted = false;
    Arrows.clear();
    if (GameObject* bow = Bow.Get()) {
        std::vector<HingeJoint*> joints;
        bow->GetComponentsInChildren<HingeJoint>(joints, true);
        if (joints.size() > 0) bowJoint_1 = joints[0];
        if (joints.size() > 1) bowJoint_2 = joints[1];
    }
    js = JointSpring{1000.0f, 0.0f, 0.0f};
}

void Shooter::Start() {
    SetActive(FPV_CrossHair, false);
    GameObject& dots = gameObject().scene().CreateGameObject("Dots");
    if (GameObject* holder = SpawnedObjects.Get()) dots.transform().SetParent(&holder->transform(), false);
    TrajectoryPoints.clear();
    for (int i = 0; i < trajectoryPointsCount; ++i) {
        if (!ExtendedCrosshairPrefab) break;
        GameObject& dot = ExtendedCrosshairPrefab.Instantiate(dots.transform());
        // The dots are made once and kept; aiming only moves them and switches their renderers on,
        // and ClearAim switches them off.
        if (SpriteRenderer* r = dot.GetComponent<SpriteRenderer>()) r->SetEnabled(false);
        TrajectoryPoints.emplace_back(dot);
    }
}

Vector3 Shooter::PointerViewport() { return Camera::ScreenToViewportPoint(Input::mousePosition()); }

void Shooter::UpdateString() {
    LineRenderer* line = BowString.Get();
    const Transform* start = BowStringStart.Get();
    const Transform* end = BowStringEnd.Get();
    if (!line || !start || !end) return;
    line->SetPosition(0, start->position());
    line->SetPosition(2, end->position());
    const Transform* middle = BowStringMiddle.Get();
    const bool nocked = middle && middle->gameObject().activeInHierarchy() && !isArrowShooted;
    // With an arrow nocked the middle point follows it, which bends the string into a V. Otherwise
    // it falls on the start point and the line runs straight from end to end.
    line->SetPosition(1, nocked ? middle->position() : start->position());
}

void Shooter::Update() {
    UpdateString();
    const GameController* match = GameController::data.Get();
    if (!match || !match->isPlaying) {
        Debug::Log("Starting , till nothing is pressed");
        return;
    }
    if (Input::GetMouseButtonDown(0) && !isPressed)
        Press();
    else if (Input::GetMouseButtonUp(0) && isPressed)
        Release();
}

void Shooter::Press() {
    // A press on the UI starts no draw. Since isPressed stays false, the release that follows is
    // ignored too.
    if (const EventSystem* events = EventSystem::current();
        events && (events->currentSelectedGameObject() || events->IsPointerOverGameObject(0)))
        return;
    isPressed = true;
    mouseStartPos = PointerViewport();
    if (SoundController* sound = SoundController::data.Get()) sound->PlaySound(sound->bowString);
    Debug::Log("Animation to Bow Zoom In");
    SetFieldOfView(60);
    PlayBowState(Bow, "Bow_Anim");
    Invoke("DeviceVibrate", 1.0f);
}

void Shooter::Release() {
    isPressed = false;
    // Shoots before ClearAim and the zoom out, and not at all if the last Aim found the pointer at
    // the screen's edge.
    if (!isArrowShooted && !outOfscreen) Shoot();
    ClearAim();
    Debug::Log("Animation To Bow Zoom Out");
    PlayBowState(Bow, "Bow_Back_Clip");
    SetFieldOfView(110);
    // Time runs at 0.8 of its speed after a release until time_scale_back restores it.
    Time::SetTimeScale(0.8f);
    Invoke("time_scale_back", 1.0f);
}

void Shooter::LateUpdate() {
    const GameController* match = GameController::data.Get();
    // Update has run by now, so a draw begun in this frame is also aimed in this frame.
    if (!match || !match->isPlaying || !isPressed || isArrowShooted) return;
    Aim();
}

void Shooter::Aim() {
    const Vector3 now = PointerViewport();
    if (FpvMode()) {
        // Pointer positions are fractions of the view. Dragging down by 0.25 gives an angle_Z of
        // -10 degrees, and dragging right by 0.25 gives an angle_Y of 15.
        angle_Z = (mouseStartPos.y - now.y) * -40.0f;
        angle_Y = (mouseStartPos.x - now.x) * -60.0f;
        // Power grows by 100 a second whatever the drag: from 0 it reaches its limit of 45 after
        // 0.45 seconds.
        power = std::clamp(power + Time::deltaTime() * 100.0f, 0.2f, 45.0f);
    } else {
        const Vector2 f = GetForceFrom(mouseStartPos, now);
        ThrowForce = {f.x, f.y, 0};
        power = glm::length(ThrowForce);
        angle_Y = 0;
        // The force points towards negative x, so its angle is taken from 180 to tilt the bow: a
        // force of (-20, 12) lies at about 149 degrees and gives 31.
        angle_Z = 180.0f - std::atan2(f.y, f.x) * Mathf::Rad2Deg;
    }
    // 0 at minPowerX or below, 1 at maxPowerX or above; with limits of 5 and 45, a power of 25
    // gives 0.5. The two limits must differ, or this divides by zero.
    normalizedPower = (std::clamp(power, minPowerX, maxPowerX) - minPowerX) / (maxPowerX - minPowerX);
    if (GameObject* arrow = currentArrow.Get()) {
        const Rigidbody* body = arrowRigidbody.Get();
        // An impulse divided by the mass is the speed it gives, so the path is drawn from the
        // launch speed. Without a body, or with a mass of 0, the mass counts as 1.
        const float mass = body && body->mass > 0 ? body->mass : 1.0f;
        UpdateTrajectory(arrow->transform().position(), ThrowForce / mass);
    }
    const Vector3 again = PointerViewport();
    // A pointer within 2 percent of an edge cancels the draw. With isPressed cleared, letting go
    // no longer reaches Release, so no arrow leaves.
    if (again.x > 0.98f || again.x < 0.02f || again.y < 0.02f || again.y > 0.98f) {
        outOfscreen = true;
        isPressed = false;
        ClearAim();
    } else {
        outOfscreen = false;
    }
    UpdateBowTransform();
}

Vector2 Shooter::GetForceFrom(const Vector3& fromPos, const Vector3& toPos) const {
    const IO* io = IO::data.Get();
    const float s = io ? io->sensivity : 2.0f;
    // Pulls against the drag: with a sensitivity of 2, moving 0.1 right and 0.1 down gives (-20,
    // 12), before the limits below.
    Vector2 f{(toPos.x - fromPos.x) * (s * -100.0f), (toPos.y - fromPos.y) * (s * -60.0f)};
    // Keeps the shot going towards negative x with at least minPowerX, even when the drag is tiny
    // or goes the other way.
    f.x = std::min(f.x, -minPowerX);
    // Too strong a pull is shortened along its own direction, so the aim does not change at full
    // power.
    if (glm::length(f) > maxPowerX) f = glm::normalize(f) * maxPowerX;
    return f;
}

// The joints get the values js holds now; a later change to js has to be followed by another call.
void Shooter::ApplySpring() {
    if (HingeJoint* j = bowJoint_2.Get()) j->spring = js;
    if (HingeJoint* j = bowJoint_1.Get()) j->spring = js;
}

void Shooter::UpdateBowTransform() {
    // Slides the nocked arrow with the draw, from the rest place SpawnArrow gave it: at half power
    // it stands at (-0.82, -0.45, 0.245) in the bow's space.
    if (GameObject* arrow = currentArrow.Get())
        arrow->transform().SetLocalPosition(normalizedPower * Vector3(-1.64f, -0.9f, 0.49f));
    // The half turn matches the one SpawnArrow gives the bow, so angles of 0 leave it in its rest
    // pose.
    if (GameObject* bow = Bow.Get()) bow->transform().SetEulerAngles({0, angle_Y - 180.0f, angle_Z});
    // Bends the limbs with the draw: a power of 45 sets the spring's target to 30.
    js.targetPosition = power / 1.5f;
    js.damper = 40;
    ApplySpring();
}

void Shooter::UpdateTrajectory(const Vector3& startPos, const Vector3& v) {
    if (FpvMode()) {
        GameObject* cross = FPV_CrossHair.Get();
        if (!cross) return;
        cross->SetActive(true);
        if (Transform* holder = cross->transform().parent())
            if (const GameObject* bow = Bow.Get())
                holder->SetLocalPosition({0, 0, std::sqrt(bow->transform().position().x / 100.0f)});
        // The cross hair comes forward and turns with the draw: at full power it is 9 units along
        // negative z and half a turn round. The velocity passed in is not used in this view.
        cross->transform().SetLocalPosition({0.15f, -0.3f, normalizedPower * -9.0f});
        cross->transform().SetLocalEulerAngles({0, 0, normalizedPower * 180.0f});
        return;
    }
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    const float theta = std::atan2(v.y, v.x);
    const float g2 = glm::length(Physics2D::gravity());
    const float g3 = glm::length(Physics::gravity());
    // The place after t seconds of flight without drag, in the plane z = 0. From the origin, with
    // a speed of (-20, 12) and a gravity of 9.81, t = 0.2 gives x = -4 and y = 2.4 - 0.196, about
    // 2.2.
    auto at = [&](float t) {
        return Vector3{startPos.x + m * t * std::cos(theta), startPos.y + m * t * std::sin(theta) - 0.5f * g2 * t * t,
                       0};
    };
    if (!isAimExtended) {
        GameObject* cross = TPV_CrossHair.Get();
        if (!cross) return;
        cross->transform().SetPosition(at(0.2f));
        cross->transform().SetLocalScale({1.5f * normalizedPower, 1.5f * normalizedPower, 1});
        cross->transform().SetLocalRotation(Euler(0, 0, normalizedPower * 360.0f));
        // Takes the blue out of the marker's first child as the draw grows, from 1 at no power to
        // 0 at full power.
        if (Transform* first = cross->transform().GetChild(0))
            if (SpriteRenderer* sprite = first->gameObject().GetComponent<SpriteRenderer>())
                sprite->color.b = 1.0f - normalizedPower;
        cross->SetActive(true);
        return;
    }
    const int count = static_cast<int>(TrajectoryPoints.size());
    for (int i = 0; i < count; ++i) {
        if (i < 2) continue;  // the first two would sit on the bow
        GameObject* dot = TrajectoryPoints[static_cast<std::size_t>(i)].Get();
        if (!dot) continue;
        // Dots are 0.05 seconds apart in flight, so the first one drawn, at index 2, stands at
        // 0.15 seconds. With 20 dots its scale is 0.9, and later ones shrink further.
        const float t = 0.05f * static_cast<float>(i + 1);
        const float shrink = 1.0f - static_cast<float>(i) / static_cast<float>(trajectoryPointsCount);
        dot->transform().SetPosition(at(t));
        dot->transform().SetLocalScale({shrink, shrink, 1});
        if (SpriteRenderer* r = dot->GetComponent<SpriteRenderer>()) {
            r->sortingOrder = i;
            r->SetEnabled(true);
        }
        // Turned along the flight at that moment: gravity has by then taken t * g3 off the upward
        // speed.
        dot->transform().SetEulerAngles({0, 0, std::atan2(v.y - t * g3, v.x) * Mathf::Rad2Deg});
    }
}

void Shooter::ClearAim() {
    for (const Ref<GameObject>& dot : TrajectoryPoints)
        if (GameObject* d = dot.Get())
            if (SpriteRenderer* r = d->GetComponent<SpriteRenderer>()) r->SetEnabled(false);
    SetActive(TPV_CrossHair, false);
    SetActive(FPV_CrossHair, false);
}

void Shooter::Shoot() {
    GameObject* arrowObject = currentArrow.Get();
    Rigidbody* body = arrowRigidbody.Get();
    isPressed = false;
    // The side view aims only in the shooting plane (z of the bow); the draw pose slides the
    // arrow out of it, so it leaves from the plane or it could never reach the ring it aimed at.
    if (arrowObject && !FpvMode())
        if (const GameObject* bow = Bow.Get()) {
            Vector3 p = arrowObject->transform().position();
            p.z = bow->transform().position().z;
            arrowObject->transform().SetPosition(p);
        }
    // Has to come before the pushes below, since a kinematic body does not respond to forces.
    if (body) body->SetIsKinematic(false);
    if (body) {
        // The first-person push is given in the arrow's own frame, the side view's in world axes.
        if (FpvMode())
            body->AddRelativeForce(transform().forward() * power, ForceMode::Impulse);
        else
            body->AddForce(ThrowForce, ForceMode::Impulse);
        body->AddRelativeTorque({0, 0, -180}, ForceMode::Impulse);
    }
    isArrowShooted = true;
    if (arrowObject)
        if (Arrow* arrow = arrowObject->GetComponent<Arrow>()) arrow->SetThrown(ThrowForce);
    SoundController* sound = SoundController::data.Get();
    if (arrowObject)
        if (AudioSource* source = arrowObject->GetComponent<AudioSource>()) {
            source->Stop();
            source->clip = nullptr;
            source->SetPitch(1);
            if (const IO* io = IO::data.Get()) source->SetVolume(io->sound_volume);
            if (sound) source->PlayOneShot(sound->RandomArrowShot(), 1.0f);
        }
    if (arrowObject)
        if (Arrow* arrow = arrowObject->GetComponent<Arrow>()) SetActive(arrow->trail, true);
    if (sound) sound->PlayArrowShot();
    // With little damping and a target of 0, the limbs spring back from the draw.
    js.damper = 1;
    js.targetPosition = 0;
    ApplySpring();
    // UpdateString has already run this frame with the arrow still nocked, so the string is
    // straightened here.
    if (LineRenderer* line = BowString.Get())
        if (const Transform* start = BowStringStart.Get()) line->SetPosition(1, start->position());
    // First-person power adds up from its last value, so the next draw has to start from 0.
    power = 0;
    SetActive(FPV_CrossHair, false);
    if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) rig->transform().SetParent(nullptr, true);
    // Both images stay up until Touch_Active hides them, 3 seconds later.
    SetActive(Stop_Play_Image, true);
    SetActive(HandImage, true);
    Invoke("Touch_Active", 3.0f);
}

void Shooter::SpawnArrow(const Vector3& newPos, float lifeTime) {
    isArrowShooted = false;
    GameObject* bow = Bow.Get();
    if (bow) bow->transform().SetPositionAndRotation(newPos, Euler(0, -180, 0));
    GameObject* free = nullptr;
    // An inactive arrow is a free one: finished arrows switch themselves off, and new ones are
    // added switched off.
    for (const Ref<GameObject>& a : Arrows)
        if (GameObject* arrow = a.Get(); arrow && !arrow->activeInHierarchy()) {
            free = arrow;
            break;
        }
    if (!free) {
        if (!ArrowPrefab) {
            Debug::LogError("Shooter has no arrow template; no arrow can be nocked");
            return;
        }
        AddPoolArrow(newPos);
        // Tries again with the arrow just added. It is inactive, so the search finds it and the
        // call does not repeat a second time.
        SpawnArrow(newPos, lifeTime);
        return;
    }
    currentArrow = free;
    free->SetActive(true);
    Rigidbody* body = free->GetComponent<Rigidbody>();
    // Held kinematic so that physics does not pull it off the bow before Shoot lets it go.
    if (body) body->SetIsKinematic(true);
    if (Arrow* arrow = free->GetComponent<Arrow>()) arrow->arrowLifeTime = lifeTime;
    if (bow) free->transform().SetParent(&bow->transform(), true);
    // The parent is set first, so that zero here means the bow's own origin; the rotation after it
    // is in world axes.
    free->transform().SetLocalPosition({0, 0, 0});
    free->transform().SetRotation(Euler(0, -90, 0));
    arrowRigidbody = body;
    if (Arrow* arrow = free->GetComponent<Arrow>()) SetActive(arrow->trail, false);
    Transform* first = free->transform().GetChild(0);
    // The string is drawn from the third child of the arrow's first child, so an arrow model has
    // to keep that order of children.
    BowStringMiddle = first ? first->GetChild(2) : nullptr;
}

void Shooter::AddPoolArrow(const Vector3& /*newPos*/) {
    if (!ArrowPrefab) return;
    GameObject& arrow = ArrowPrefab.Instantiate();
    // Left inactive, which is what marks it as free for SpawnArrow.
    arrow.SetActive(false);
    // The trail wakes only in flight; its storage is made here so the flight allocates nothing.
    if (const Arrow* flight = arrow.GetComponent<Arrow>())
        if (GameObject* trail = flight->trail.Get())
            if (auto* emitter = trail->GetComponent<ParticleEmitter>()) emitter->Prepare();
    Arrows.emplace_back(arrow);
}

void Shooter::UpdateAim() { SetActive(FPV_CrossHair, FpvMode()); }

void Shooter::DeviceVibrate() { Handheld::Vibrate(); }
void Shooter::time_scale_back() { Time::SetTimeScale(1.0f); }
void Shooter::Touch_Active() {
    SetActive(Stop_Play_Image, false);
    SetActive(HandImage, false);
}

}  // namespace yc
