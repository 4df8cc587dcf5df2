#pragma once
// The ad objects of the first scene, as the shipped game has them: the main ad manager's object
// with its "loadingAdBG" child and the hidden ad test panel, the second network's manager and the
// analytics start-up. The two managers survive every later scene load.

namespace yc {

class AdsManager_AdmobMediation;
class Scene;

class AdsManagerObject {
public:
    static AdsManager_AdmobMediation& Build(Scene& scene);
    // Sorting order of the loading background: above the game, below the ads themselves.
    static constexpr int kLoadingSortingOrder = 29000;
    // The ad test panel: above the game and the loading background, below the ads it shows.
    static constexpr int kTestPanelSortingOrder = 29500;
};

}  // namespace yc
