#pragma once
// What one balance run reports: one line of the report's raw table.
#include <string>

namespace yc::balance {

struct RunResult {
    bool won = false;
    int score = 0;
    int goal = 0;        // the score that wins, 0 in a mode without one
    int arrowsLeft = 0;  // when the match ended
    int shots = 0;
    long frames = 0;  // frames played, 1/60 s each
    // The run's pointer events as a yewcrest --input script, frames counted from the
    // match's first frame: the same shots, for the game to replay.
    std::string script;
};

}  // namespace yc::balance
