#include "engine/ui/UISystem.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/UILayout.h"

namespace yc {

void UISystem::Install() {
    static UISystem system;
    World::Get().RegisterSystem(&system);  // registering twice changes nothing
}

void UISystem::OnInput() {
    GUI::BeginFrame();
    LayOutCanvases();
    if (EventSystem* events = EventSystem::current(); events && events->isActiveAndEnabled()) events->Process();
}

void UISystem::OnFrameEnd() { LayOutCanvases(); }

void UISystem::OnWorldReset() { GUI::Reset(); }

void UISystem::LayOutCanvases() {
    static std::vector<Canvas*> canvases;  // reused every frame
    Canvas::GetRootCanvasesInDrawOrder(canvases);
    if (!LayoutWatch::Changed(canvases)) return;
    for (Canvas* c : canvases) UILayout::SyncTransforms(*c);
    LayoutWatch::MarkLaidOut(canvases);
}

}  // namespace yc
