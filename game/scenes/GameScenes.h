#pragma once
// The scene table of the game: 0 splash, 1 menu ("0_Menu"), 2 distance mode,
// 3 time attack mode, 4 level mode ("My_Arcade_Mode"), 5 two-player mode.

namespace yc {

void RegisterGameScenes();

}  // namespace yc
