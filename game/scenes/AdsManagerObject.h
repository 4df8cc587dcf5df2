#pragma once
// The main ad manager's object as the shipped game has it, with its "loadingAdBG" child. The
// first scene adds it; it survives every later scene load.

namespace yc {

class AdsManager_AdmobMediation;
class Scene;

class AdsManagerObject {
public:
    static AdsManager_AdmobMediation& Build(Scene& scene);
    // Sorting order of the loading background: above the game, below the ads themselves.
    static constexpr int kLoadingSortingOrder = 29000;
};

}  // namespace yc
