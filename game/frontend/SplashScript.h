#pragma once
// The launch scene: shows the title for 3 s of game time, then loads the menu.
#include "engine/core/Behaviour.h"

namespace yc {

class SplashScript : public Behaviour {
public:
    void Start() override;
    void NextScene();
    std::span<const MessageEntry> Messages() const override;
};

}  // namespace yc
