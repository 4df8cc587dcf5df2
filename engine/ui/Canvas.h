#pragma once
// A screen-space overlay on which UI objects are drawn. Its rectangle covers the
// screen in canvas units: the canvas is laid out for referenceResolution and scaled
// by the screen's smaller side, so the whole reference rectangle is on every screen
// (a screen of another shape gives the layout more room along its longer side) and
// a layout keeps its proportions.
//
// Canvases are drawn in ascending sortingOrder (equal orders in the order they were
// enabled); within a canvas, parents before children and children in sibling order,
// so later siblings lie on top. A canvas below another canvas is part of its
// parent's drawing; disabling its component hides what is below it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace yc {

class Graphic;
class RectTransform;

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1280, 720};  // pixels of the screen the layout is made for
    int sortingOrder = 0;

    // Screen pixels per canvas unit, for the current screen.
    float scaleFactor() const;
    // The same for any screen: what a canvas of this reference and match would use there.
    static float ScaleFor(Vector2 screen, Vector2 reference);
    // True when no canvas lies above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform() const;

    // Every active root canvas, in drawing order (the topmost last).
    static void GetRootCanvasesInDrawOrder(std::vector<Canvas*>& out);
    // The graphics of this canvas that are drawn, in drawing order.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace yc
