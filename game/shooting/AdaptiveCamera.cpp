/*
 * Moves the play camera between a view mounted on the bow and a side view, and runs the motion of
 * each. The view flag on the match controller picks the branch LateUpdate takes, and GotoFPV and
 * GotoTPV set it. In the side view, CamFocusArrow measures the nocked arrow and ends in
 * ResizeCamera, which only records a zoom; LateUpdate then carries it out frame by frame while the
 * match is playing.
 */
#include "game/shooting/AdaptiveCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/match/GameController.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc {

Ref<AdaptiveCamera> AdaptiveCamera::instance;

std::span<const MessageEntry> AdaptiveCamera::Messages() const {
    // Static, so the returned span stays valid after the call.
    static constexpr MessageEntry table[] = {
        YC_MESSAGE(AdaptiveCamera, GotoFPV),
        YC_MESSAGE(AdaptiveCamera, GotoTPV),
        YC_MESSAGE(AdaptiveCamera, CamFocusArrow),
    };
    return table;
}

void AdaptiveCamera::Awake() {
    instance = this;
    // Must come before GotoFPV, which sets the projection through this reference. The time scale
    // set below is global and affects more than the camera.
    thisCamera = GetComponent<Camera>();
    GotoFPV();
    Time::SetTimeScale(1.5f);
    if (Shooter* s = shooter.Get()) s->UpdateAim();
}

void AdaptiveCamera::GotoFPV() {
    GameController* match = GameController::data.Get();
    // Saves the side view's pose only when leaving that view. A second call in first person would
    // otherwise overwrite it with the pose on the bow, and GotoTPV would return there.
    if (match && !match->fpvMode) {
        lastPos = transform().position();
        lastRot = transform().rotation();
    }
    if (match) match->fpvMode = true;
    if (Camera* camera = thisCamera.Get()) {
        camera->orthographic = false;
        camera->fieldOfView = 110;
    }
    const Shooter* s = shooter.Get();
    GameObject* bow = s ? s->Bow.Get() : nullptr;
    // Without a bow the flag and the lens have already changed, but the camera stays where it is.
    if (!bow) return;
    transform().SetParent(&bow->transform(), true);
    transform().SetLocalPosition({-2.5f, 0, 0.75f});
    transform().SetLocalEulerAngles({0, 90, 0});
}

// The order matters: the flag is cleared first because ChangeCameraPosition does nothing in first
// person, and the pose is restored before CamFocusArrow measures where the arrow appears.
void AdaptiveCamera::GotoTPV() {
    if (GameController* match = GameController::data.Get()) match->fpvMode = false;
    if (Camera* camera = thisCamera.Get()) camera->orthographic = true;
    transform().SetParent(nullptr, true);
    transform().SetPositionAndRotation(lastPos, lastRot);
    CamFocusArrow();
}

void AdaptiveCamera::CamFocusArrow() {
    const Shooter* s = shooter.Get();
    const GameObject* arrow = s ? s->currentArrow.Get() : nullptr;
    if (!arrow) return;
    const Arrow* flight = arrow->GetComponent<Arrow>();
    // An arrow in flight is not framed, so the zoom stays as it was set for the nocked one.
    if (flight && flight->thrown) return;
    ChangeCameraPosition(arrow->transform().position());
}

void AdaptiveCamera::ChangeCameraPosition(const Vector3& objPos) {
    const GameController* match = GameController::data.Get();
    const Camera* camera = thisCamera.Get();
    if ((match && match->fpvMode) || !camera) return;
    const float vx = camera->WorldToViewportPoint(objPos).x;
    // Despite the method's name this zooms and does not move. Viewport x times the present size is
    // proportional to the arrow's distance from the left edge, so the result does not depend on
    // the current zoom. At x 0.5 and size 10 the new size is 5.75, which puts the arrow at 1/1.15,
    // about 87% of the width.
    ResizeCamera(vx * 1.15f * camera->orthographicSize, 1);
}

void AdaptiveCamera::ResizeCamera(float newSize, float time) {
    resizeTime = time;
    toSize = std::clamp(newSize, kMinSize, kMaxSize);
    // Starting from the present size lets a new request take over a running zoom without a jump.
    fromSize = thisCamera ? thisCamera->orthographicSize : toSize;
    currentLerpTime = 0;
    needResize = true;
}

// The flight is over (the next arrow is nocked): a hit keeps the close-up the chase ended in, a miss
// turns to the target from the side of the range.
void AdaptiveCamera::LookAtTargetAfterMiss() {
    const GameObject* arrow = chased_.Get();
    const Arrow* flight = arrow ? arrow->GetComponent<Arrow>() : nullptr;
    // Cleared before the checks, so this runs once per chased flight whichever way it ends.
    chased_ = nullptr;
    const GameObject* target = missLookTarget.Get();
    // A camera that has a parent is left alone, since its pose then belongs to that parent.
    if (!flight || !flight->failed || !target || transform().parent()) return;
    const Vector3 centre = target->transform().position();
    const Vector3 from = centre + missLookOffset;
    // missLookOffset must not be zero, or there is no direction to normalise.
    transform().SetPositionAndRotation(from, glm::quatLookAtLH(glm::normalize(centre - from), kUp));
}

void AdaptiveCamera::LateUpdate() {
    const GameController* match = GameController::data.Get();
    if (!match || !match->isPlaying) return;
    const Shooter* s = shooter.Get();
    if (match->fpvMode) {
        if (s && s->isArrowShooted) {
            if (GameObject* arrow = s->currentArrow.Get()) {
                transform().SetPosition(arrow->transform().position() + Vector3(2.5f, 0.5f, 0));
                chased_ = arrow;
            }
        } else if (chased_) {
            LookAtTargetAfterMiss();
        }
        return;
    }
    Camera* camera = thisCamera.Get();
    if (!camera) return;
    if (needResize) {
        currentLerpTime = std::min(currentLerpTime + Time::deltaTime(), resizeTime);
        // A sine ease-out, fast at first: halfway through a zoom from 10 to 20, t is 0.707 and the
        // size 17.07. The clock is capped at resizeTime, so t ends at 1 and the zoom switches
        // itself off. A zero time jumps straight there.
        const float t = resizeTime > 0 ? std::sin(currentLerpTime / resizeTime * Mathf::PI * 0.5f) : 1.0f;
        camera->orthographicSize = fromSize + (toSize - fromSize) * t;
        if (t >= 1) needResize = false;
    }
    if (const GameObject* p = pivot.Get()) {
        Vector3 position = transform().position();
        // Viewport x is 0 at the left edge, so the shift fades out as the pivot gets there: at 0.1
        // the camera moves 2 units this frame. It runs after the zoom so that it measures with the
        // new size.
        position.x += 20.0f * camera->WorldToViewportPoint(p->transform().position()).x;
        transform().SetPosition(position);
    }
}

}  // namespace yc
