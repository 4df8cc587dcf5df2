#pragma once
// A screen-space overlay on which UI objects are drawn. Its rectangle covers the
// screen in canvas units: the canvas is laid out for referenceResolution and scaled
// to the real screen, matching width, height or a log-average of the two, so a
// layout keeps its proportions on any screen.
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
    // 0 scales with the width, 1 with the height, between them by the log-average.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit, for the current screen.
    float scaleFactor() const;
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
