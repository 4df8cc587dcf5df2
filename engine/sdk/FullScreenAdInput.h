#pragma once
// While a full-screen ad of either network is up, the app is in the background as the game sees
// it, and the pointer and the keys are the ad's: the ad's own buttons get them, the game reads
// nothing. Esc acts as a phone's back button and closes the ad through its close button.
//
// An engine system that runs after the UI has taken this frame's pointer (the ad's close button
// is UI) and before any game code reads input. Main thread only; the ad layers install it when
// they are made.
#include "engine/core/EngineSystem.h"

namespace yc {

class FullScreenAdInput final : public EngineSystem {
public:
    // Registers the system last among the input systems, after the UI's.
    static void Install();
    // A full-screen ad of either network is on screen.
    static bool AdOnScreen();
    // An ad goes up: the game's UI loses its selection, so a text field under the ad takes no keys.
    static void TakeSelection();

    void OnInput() override;
};

}  // namespace yc
