/*
 * Keeps a copy of what the last UI layout read, so the next one can be skipped or narrowed when
 * little differs. Changed compares the current state with that copy, cheapest checks first, and
 * leaves the differing rectangles in changed_. MarkLaidOut takes the new copy, so it has to follow
 * the layout that Changed called for. Both share valid_, which adding or removing a rectangle
 * clears to force a full layout.
 */
#include "engine/ui/LayoutWatch.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/ChangeStamps.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace yc {

std::vector<LayoutWatch::Entry> LayoutWatch::rects_;
std::array<RectTransform*, 32> LayoutWatch::changed_{};
std::size_t LayoutWatch::changedCount_ = 0;
std::vector<LayoutWatch::CanvasSeen> LayoutWatch::canvases_;
int LayoutWatch::screenWidth_ = 0, LayoutWatch::screenHeight_ = 0;
std::uint64_t LayoutWatch::stamp_ = 0, LayoutWatch::structureStamp_ = 0, LayoutWatch::targetsStamp_ = 0;
bool LayoutWatch::valid_ = false;

void LayoutWatch::Add(RectTransform& rect) {
    rect.watchIndex_ = static_cast<int>(rects_.size());
    rects_.push_back({&rect, FieldsOf(rect)});
    valid_ = false;  // a new rectangle has never been laid out
}

// The last entry fills the gap, so removal takes constant time but does not keep the list's order.
// When rect is itself last, its index is rewritten first and then ends as -1, which is why that
// line comes last.
void LayoutWatch::Remove(RectTransform& rect) {
    const auto at = static_cast<std::size_t>(rect.watchIndex_);
    rects_[at] = rects_.back();
    rects_[at].rect->watchIndex_ = static_cast<int>(at);
    rects_.pop_back();
    rect.watchIndex_ = -1;
    valid_ = false;
}

LayoutWatch::Fields LayoutWatch::FieldsOf(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
}

// Compared as bits, which is cheap enough to run over every rectangle once a frame: a NaN stays
// unchanged, and only a sign flip of zero lays out once more than needed.
bool LayoutWatch::Unchanged(const RectTransform& r, const Fields& f) {
    // Equal pairs XOR to zero and the ORs gather any differing bit, so ten floats need a single
    // test.
    const auto bits = [](const Vector2& v) { return std::bit_cast<std::uint64_t>(v); };
    return ((bits(r.anchorMin) ^ bits(f.anchorMin)) | (bits(r.anchorMax) ^ bits(f.anchorMax)) |
            (bits(r.pivot) ^ bits(f.pivot)) | (bits(r.anchoredPosition) ^ bits(f.anchoredPosition)) |
            (bits(r.sizeDelta) ^ bits(f.sizeDelta))) == 0;
}

// Compared place by place, so the same canvases in another order count as a change.
bool LayoutWatch::SameCanvases(const std::vector<Canvas*>& canvases) {
    if (canvases.size() != canvases_.size()) return false;
    for (std::size_t i = 0; i < canvases.size(); ++i)
        if (!(canvases_[i] == CanvasSeen{canvases[i]->id(), canvases[i]->scaleFactor()})) return false;
    return true;
}

LayoutWatch::Change LayoutWatch::Changed(const std::vector<Canvas*>& canvases, bool compareFields) {
    if (!valid_ || structureStamp_ != ChangeStamps::layoutStructure()) return Change::Any;
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) return Change::Any;
    if (!SameCanvases(canvases)) return Change::Any;
    changedCount_ = 0;
    for (std::size_t i = 0; compareFields && i < rects_.size(); ++i) {
        const Entry& e = rects_[i];
        if (Unchanged(*e.rect, e.laidOut)) continue;
        // 32 differing rectangles still fit; the 33rd gives up on the short list.
        if (changedCount_ == changed_.size()) return Change::Any;  // too many to lay out one by one
        changed_[changedCount_++] = e.rect;
    }
    return changedCount_ > 0 || stamp_ != ChangeStamps::layout() ? Change::Poses : Change::None;
}

void LayoutWatch::MarkLaidOut(const std::vector<Canvas*>& canvases, bool targetsMoved, Change change) {
    // Has to read valid_ before it is set below.
    if (targetsMoved || !valid_) ++targetsStamp_;
    // After a Changed call without compareFields the short list is empty, so no fields are copied
    // here and an edit not yet compared is still found by the next full comparison.
    if (change == Change::Poses && valid_) {
        for (RectTransform* r : changedRects()) rects_[static_cast<std::size_t>(r->watchIndex_)].laidOut = FieldsOf(*r);
    } else {
        for (Entry& e : rects_) e.laidOut = FieldsOf(*e.rect);
    }
    canvases_.clear();
    for (Canvas* c : canvases) canvases_.push_back({c->id(), c->scaleFactor()});
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    stamp_ = ChangeStamps::layout();
    structureStamp_ = ChangeStamps::layoutStructure();
    ChangeStamps::ClearTouchedPoses();
    changedCount_ = 0;
    valid_ = true;
}

std::uint64_t LayoutWatch::targetsLaidOutAt() { return targetsStamp_; }

}  // namespace yc
