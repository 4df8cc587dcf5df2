#pragma once
// The play camera's two views. First person: a perspective camera behind the bow
// that turns with the aim and chases the arrow after the shot. Third person: an
// orthographic side view that keeps the pivot at the left edge of the screen and
// zooms smoothly to frame the nocked arrow. The rig alone writes the view flag.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace yc {

class Camera;
class GameObject;
class Shooter;

class AdaptiveCamera : public Behaviour {
public:
    static Ref<AdaptiveCamera> instance;

    Ref<GameObject> pivot;
    Ref<Shooter> shooter;
    Ref<Camera> thisCamera;
    Vector3 lastPos{0, 0, 0};
    Quaternion lastRot{1, 0, 0, 0};
    bool needResize = false;
    float fromSize = 0, toSize = 0;
    float currentLerpTime = 0;  // seconds into the zoom
    float resizeTime = 1;       // seconds
    // After a missed shot in first-person view, until the next arrow is nocked, the camera stands
    // here and looks at the target instead of at the place the arrow was lost (a hit keeps its close-up
    // where the chase stopped). Set by the scene; none keeps the camera where the chase left it.
    Ref<GameObject> missLookTarget;
    Vector3 missLookOffset{4.5f, 0.6f, -1.2f};  // world units from the target's centre

    void GotoFPV();
    void GotoTPV();
    void CamFocusArrow();
    void ChangeCameraPosition(const Vector3& objPos);
    void ResizeCamera(float newSize, float time);

    void Awake() override;
    void LateUpdate() override;
    std::span<const MessageEntry> Messages() const override;

private:
    static constexpr float kMinSize = 4, kMaxSize = 50;

    void LookAtTargetAfterMiss();

    Ref<GameObject> chased_;  // the arrow whose flight the first-person camera follows
};

}  // namespace yc
