#pragma once
// In the first-person view the camera follows a loosed arrow from behind it, and the arrow leaves from
// behind the bow: drawn, the bow would sweep through the whole picture as the camera flies through it. So
// the bow is not drawn while the camera chases the arrow, and is drawn again once the next arrow is nocked
// (the camera is back at the archer's eye a moment later). The arrows nocked on the bow are left alone;
// the side view keeps the bow in sight. On the bow's object.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class Shooter;
class Transform;

class BowOutOfTheChaseLook : public Behaviour {
public:
    Ref<Shooter> shooter;

    void Awake() override;
    void LateUpdate() override;

private:
    void Collect(const Transform& under);

    std::vector<Ref<Behaviour>> hiddenLooks_;  // the renderers this switched off, valid while hidden_
    bool hidden_ = false;
};

}  // namespace yc
