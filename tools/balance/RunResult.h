#pragma once
// What one balance run reports: one line of the report's raw table.
namespace yc::balance {

struct RunResult {
    bool won = false;
    int score = 0;
    int goal = 0;  // the score that wins, 0 in a mode without one
    int arrowsLeft = 0;  // when the match ended
    int shots = 0;
    long frames = 0;  // frames played, 1/60 s each
};

}  // namespace yc::balance
