#pragma once
// How text sits in its rectangle; shared by UI texts and immediate-mode labels.

#include "engine/core/FontStyle.h"

namespace yc {

// Which corner, edge midpoint or centre of the rectangle the text clings to.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// FontStyle comes from engine/core/FontStyle.h.

// Wrap breaks lines at the rectangle's width; Overflow lets them run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate drops lines below the rectangle; Overflow lets them run past it.
enum class VerticalWrapMode { Truncate, Overflow };

}  // namespace yc
