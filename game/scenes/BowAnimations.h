#pragma once
// The bow's two animation states: "Bow_Anim" (drawing, the grip tightens) and
// "Bow_Back_Clip" (release, back to rest).
#include <memory>

namespace yc {

class AnimatorController;

class BowAnimations {
public:
    static std::shared_ptr<AnimatorController> Controller();
};

}  // namespace yc
