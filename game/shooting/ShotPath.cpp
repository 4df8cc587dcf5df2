#include "game/shooting/ShotPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooting/Shooter.h"

namespace yc {

std::optional<ShotPath::Launch> ShotPath::FirstPersonLaunch(const Shooter& shooter) {
    const GameObject* arrow = shooter.currentArrow.Get();
    if (!arrow || shooter.isArrowShooted) return std::nullopt;
    // The tip is the first child of the arrow's first child; the arrow's middle when it has none.
    const Transform* body = arrow->transform().GetChild(0);
    const Transform* tip = body ? body->GetChild(0) : nullptr;
    const Rigidbody* rigidbody = shooter.arrowRigidbody.Get();
    const float mass = rigidbody && rigidbody->mass > 0 ? rigidbody->mass : 1.0f;
    // The impulse is the shooter's forward times the power, in the arrow's own axes.
    const Vector3 impulse = arrow->transform().rotation() * (shooter.transform().forward() * shooter.power);
    return Launch{tip ? tip->position() : arrow->transform().position(), impulse / mass};
}

std::optional<Vector3> ShotPath::Landing(const Launch& launch, float planeX, float groundY) {
    const float step = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
    const Vector3 gravity = Physics::gravity();
    Vector3 at = launch.tip, velocity = launch.velocity;
    const int steps = static_cast<int>(kLongestFlightSeconds / step);
    for (int i = 0; i < steps; ++i) {
        velocity += gravity * step;
        const Vector3 next = at + velocity * step;
        // The share of this step's piece at which it reaches the face or the ground, whichever comes first.
        float reach = 2;
        if (next.x <= planeX && at.x > planeX) reach = (at.x - planeX) / (at.x - next.x);
        if (next.y <= groundY && at.y > groundY) reach = std::min(reach, (at.y - groundY) / (at.y - next.y));
        if (reach <= 1) return at + (next - at) * reach;
        at = next;
    }
    return std::nullopt;
}

}  // namespace yc
