#pragma once
// What one balance run reports: one line of the report's raw table.
#include <string>

namespace yc::balance {

struct RunResult {
    bool won = false;    // in the two-player mode: player 1 won
    double score = 0;    // the final score; the metres reached in the distance mode
    int goal = 0;        // the score that wins, 0 in a mode without one
    int rivalScore = 0;  // player 2's score in the two-player mode, else 0
    int arrowsLeft = 0;  // when the match ended
    int shots = 0;
    long frames = 0;        // frames played, 1/60 s each
    bool cutShort = false;  // stopped at the player's time limit before the match ended
    // The run's pointer events as a yewcrest --input script, frames counted from the
    // match's first frame: the same shots, for the game to replay.
    std::string script;
};

}  // namespace yc::balance
