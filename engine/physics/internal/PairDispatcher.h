#pragma once
// Engine-internal: Bullet's dispatcher, narrowed to the pairs each pass needs.
//
// A physics step runs two narrow phases: Bullet's own inside the step, at the poses before
// it, which only has to feed the solver; and the trigger tracker's after it, at the poses
// after, which only has to find trigger overlaps. Each pass skips the pairs the other one
// serves, and the trigger pass also skips a trigger pair whose bodies have not moved since
// it last looked, or that moved only together: its contacts would come out the same.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace yc {

struct PhysicsBody;

class PairDispatcher final : public btCollisionDispatcher {
public:
    enum class Pass { Step, Triggers };

    explicit PairDispatcher(btCollisionConfiguration* config);

    // Call before each narrow phase; a trigger pass counts one up.
    void Begin(Pass pass);
    // The trigger pass about to run (after Begin) or last run.
    std::uint32_t triggerPass() const { return triggerPass_; }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    bool Wanted(const btBroadphasePair& pair);
    static bool MovedTogether(const PhysicsBody& a, const PhysicsBody& b);

    Pass pass_ = Pass::Step;
    std::uint32_t triggerPass_ = 0;
};

}  // namespace yc
