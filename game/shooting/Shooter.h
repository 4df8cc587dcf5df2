#pragma once
// Turns one press-drag-release of the primary pointer into a shot. While the
// pointer is held it computes draw power and aim from the drag, poses the bow
// and shows where the arrow will go; on release it hands the arrow to physics.
// It also owns the pool of arrows that the mode controllers nock with SpawnArrow.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint.h"

namespace yc {

class GameObject;
class HingeJoint;
class LineRenderer;
class Rigidbody;
class Transform;

class Shooter : public Behaviour {
public:
    static Ref<Shooter> shooterr;

    // Filled in by the scene.
    Ref<GameObject> TPV_CrossHair;
    Ref<GameObject> FPV_CrossHair;
    Prefab ExtendedCrosshairPrefab;
    Prefab ArrowPrefab;
    Ref<GameObject> Bow;
    Ref<LineRenderer> BowString;
    Ref<Transform> BowStringStart;
    Ref<Transform> BowStringEnd;
    Ref<GameObject> Stop_Play_Image;
    Ref<GameObject> HandImage;

    Ref<GameObject> currentArrow;
    Ref<Transform> BowStringMiddle;
    bool isPressed = false;
    bool isArrowShooted = false;
    bool isAimExtended = false;
    Ref<HingeJoint> bowJoint_1;
    Ref<HingeJoint> bowJoint_2;
    JointSpring js;
    Vector3 mouseStartPos{0, 0, 0};  // viewport coordinates at the press
    Ref<Rigidbody> arrowRigidbody;
    static constexpr int trajectoryPointsCount = 10;
    std::vector<Ref<GameObject>> Arrows;
    std::vector<Ref<GameObject>> TrajectoryPoints;
    Ref<GameObject> SpawnedObjects;
    Vector3 ThrowForce{0, 0, 0};
    float power = 0;
    bool outOfscreen = false;
    static constexpr float minPowerX = 10;
    static constexpr float maxPowerX = 45;
    float normalizedPower = 0;
    float angle_Z = 0;  // degrees
    float angle_Y = 0;  // degrees

    void SpawnArrow(const Vector3& newPos, float lifeTime);
    void UpdateAim();
    void Shoot();
    void ClearAim();
    void UpdateTrajectory(const Vector3& startPos, const Vector3& forceVector);
    void UpdateBowTransform();
    void AddPoolArrow(const Vector3& newPos);
    Vector2 GetForceFrom(const Vector3& fromPos, const Vector3& toPos) const;

    void DeviceVibrate();
    void time_scale_back();
    void Touch_Active();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    std::span<const MessageEntry> Messages() const override;

private:
    void UpdateString();
    void Press();
    void Release();
    void Aim();
    void ApplySpring();
    static Vector3 PointerViewport();
};

}  // namespace yc
