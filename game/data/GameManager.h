#pragma once
// The choices record: what the menu chose and one-shot flags carried from one
// scene to the next. A plain object that lives for the whole process.
#include <string>

namespace yc {

class GameManager {
public:
    static GameManager& Instance();

    int Selected_Level = 0;
    bool NextLevel = false;
    bool isArrowStay = false;
    int Selected_Environment = 0;
    bool isShop = false;
    // 1 level mode, 2 two-player, 3 distance, 4 time attack, 0 none chosen yet.
    int Game_Mode = 0;
    // The kind of interstitial the overlay is asked for: "Interstitial" or "StaticInterstitial".
    std::string interstitial;

    // Back to the values of a fresh process; for tests.
    static void ResetForTests();
};

}  // namespace yc
