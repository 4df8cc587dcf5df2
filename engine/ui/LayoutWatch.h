#pragma once
// Tells the UI system whether laying out its canvases again could move anything. The layout reads the
// screen size, each root canvas's scale, every RectTransform's fields and the poses and parents of the
// transforms below the canvases; the transforms report their changes through ChangeStamps, and the
// RectTransforms' plain fields are compared with a copy taken at the last layout.
// Main thread only.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace yc {

class Canvas;
class RectTransform;

class LayoutWatch {
public:
    // RectTransforms join at construction and leave at destruction.
    static void Add(RectTransform& rect);
    static void Remove(RectTransform& rect);

    enum class Change {
        None,   // nothing the layout reads differs from the last MarkLaidOut
        Poses,  // only local values of transforms it walked (ChangeStamps::touchedPoses()) and the fields
                // of a few RectTransforms (changedRects()) changed
        Any,    // anything else: lay every canvas out
    };
    // Without `compareFields` the RectTransforms' fields are taken as laid out: a frame compares them
    // once, at its end, where game code has written them; the frame's start only catches up with
    // what the stamps show (objects made or moved, the screen, the canvases).
    static Change Changed(const std::vector<Canvas*>& canvases, bool compareFields = true);
    // The RectTransforms whose fields differ, after Changed() said Poses.
    static std::span<RectTransform* const> changedRects() { return {changed_.data(), changedCount_}; }
    // Remembers what the layout just read; call after laying the canvases out, saying whether it may have
    // moved, turned or resized a rectangle that holds a raycast target.
    // After a change of Poses only the changed rectangles are copied again: the rest were found unchanged.
    static void MarkLaidOut(const std::vector<Canvas*>& canvases, bool targetsMoved = true,
                            Change change = Change::Any);
    // The layout stamp of the last layout that may have moved a raycast target: while it stands, the
    // rectangles the pointer can hit are where they were, however much the rest of the HUD moves.
    static std::uint64_t targetsLaidOutAt();

private:
    struct Fields {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    struct Entry {
        RectTransform* rect;
        Fields laidOut;
    };
    struct CanvasSeen {
        ObjectId id;
        float scaleFactor;
        bool operator==(const CanvasSeen&) const = default;
    };
    static Fields FieldsOf(const RectTransform& rect);
    static bool Unchanged(const RectTransform& rect, const Fields& laidOut);
    static bool SameCanvases(const std::vector<Canvas*>& canvases);

    static std::vector<Entry> rects_;
    static std::array<RectTransform*, 32> changed_;
    static std::size_t changedCount_;
    static std::vector<CanvasSeen> canvases_;
    static int screenWidth_, screenHeight_;
    static std::uint64_t stamp_, structureStamp_, targetsStamp_;
    static bool valid_;
};

}  // namespace yc
