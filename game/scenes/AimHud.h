#pragma once
// The HUD of the aim and of each shot's outcome, shared by every play scene: the outlined cross
// hair on the arrow's landing point and the power bar beside it (CrossHairHud), and the "Miss"
// word, the ring badge and "Bullseye!" (ShotFeedback). Built with the play scene, before any
// mode controller, so the feedback hears each arrow's outcome first.
#include "game/scenes/PlayScene.h"

namespace yc {

class AimHud {
public:
    static void Build(Scene& scene, PlayScene::Parts& parts);

    // Sizes in canvas units of the 1280x720 reference canvas.
    static constexpr float kCrossArm = 14, kCrossGap = 7, kCrossBar = 4, kCrossRim = 2;
    // The power bar: slim, so it stands beside the face and never over it.
    static constexpr float kPowerBarWidth = 8, kPowerBarHeight = 56, kPowerBarRim = 2;
    static constexpr float kBadgeSize = 150;
    static constexpr int kMissFontSize = 64;
    static constexpr int kBullseyeFontSize = 44;
    static constexpr Color kLight{1, 1, 1, 1};
    // The dark of every rim and outline of the aim and the pop-ups over a landed arrow.
    static constexpr Color kDark{0.05f, 0.05f, 0.08f, 0.95f};
    static constexpr Color kMissColor{1.0f, 0.42f, 0.36f, 1};
    static constexpr Color kBullseyeColor{1.0f, 0.84f, 0.2f, 1};
    static constexpr float kOutlineWidth = 3;  // canvas units

private:
    static void BuildCrossHair(Scene& scene, PlayScene::Parts& parts);
    static void BuildShotFeedback(Scene& scene, PlayScene::Parts& parts);
};

}  // namespace yc
