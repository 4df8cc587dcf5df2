#pragma once
// How many numbered levels the level mode has. It sits below the match rooms because the store's
// check at start bounds the stored "unlocklevel" by it; the level table holds one row for each.
namespace yc::Levels {

inline constexpr int kCount = 25;

}  // namespace yc::Levels
