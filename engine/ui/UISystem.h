#pragma once
// The UI's place in the frame. At the input step it publishes the last immediate-mode
// GUI pass, lays out what objects made, moved or switched since the last layout and lets
// the current event system handle the pointer; after LateUpdate it lays the canvases out
// again, rectangles whose fields changed included, so what is drawn shows this frame's
// changes.
#include "engine/core/EngineSystem.h"

namespace yc {

class UISystem : public EngineSystem {
public:
    // Registers the one UI system with the world; safe to call again and again.
    static void Install();

    void OnInput() override;
    void OnFrameEnd() override;
    void OnWorldReset() override;

private:
    static void LayOutCanvases(bool compareFields);
};

}  // namespace yc
