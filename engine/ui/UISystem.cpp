#include "engine/ui/UISystem.h"

#include <vector>

#include "engine/core/ChangeStamps.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace yc {

void UISystem::Install() {
    static UISystem system;
    World::Get().RegisterSystem(&system);  // registering twice changes nothing
}

void UISystem::OnInput() {
    GUI::BeginFrame();
    LayOutCanvases(false);
    if (EventSystem* events = EventSystem::current(); events && events->isActiveAndEnabled()) events->Process();
}

void UISystem::OnFrameEnd() { LayOutCanvases(true); }

void UISystem::OnWorldReset() {
    GUI::Reset();
    FocusNavigator::Reset();
}

void UISystem::LayOutCanvases(bool compareFields) {
    static std::vector<Canvas*> canvases;  // reused every frame
    Canvas::GetRootCanvasesInDrawOrder(canvases);
    bool targetsMoved = true;
    const LayoutWatch::Change change = LayoutWatch::Changed(canvases, compareFields);
    switch (change) {
        case LayoutWatch::Change::None:
            return;
        case LayoutWatch::Change::Poses:
            // A move by game code is undone and a changed rectangle laid out with what is below it;
            // the rest of the layout cannot have changed. A HUD label that grows or slides moves
            // nothing the pointer can hit, so the last hit test still holds.
            targetsMoved = false;
            for (RectTransform* r : LayoutWatch::changedRects()) {
                UILayout::SyncSubtree(r->transform(), canvases);
                targetsMoved = targetsMoved || GraphicRaycaster::HoldsTarget(r->transform());
            }
            // A turn or a scale leaves the object where the layout puts it; it may still move a target.
            for (const ChangeStamps::TouchedPose& touched : ChangeStamps::touchedPoses()) {
                if (touched.moved) UILayout::SyncPose(*touched.transform, canvases);
                targetsMoved = targetsMoved || GraphicRaycaster::HoldsTarget(*touched.transform);
            }
            break;
        case LayoutWatch::Change::Any:
            for (Canvas* c : canvases) UILayout::SyncTransforms(*c);
            break;
    }
    LayoutWatch::MarkLaidOut(canvases, targetsMoved, change);
}

}  // namespace yc
