#pragma once
// A real play scene, headless, with its own data folder and settings store, and
// a player's hand: press, drag and release the pointer in viewport coordinates.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "game/scenes/PlayScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace yc::test {

// Counts the arrow events it hears.
struct ArrowEvents {
    int throws = 0, hits = 0, fails = 0;
    std::vector<int> scores;
};

class PlaySceneFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the play scene (sceneBuilder when set, else the shared play scene; or the
    // given builder), runs its first frame.
    void LoadPlayScene(const std::function<void(Scene&)>& builder = {});
    // Starts play and nocks an arrow at the layout's bow position, as a mode controller does.
    void StartPlayAndNock(float lifeTime = 1.0f);
    void UseThirdPersonView();

    void Press(Vector2 viewport);
    void MoveTo(Vector2 viewport);
    void Release(Vector2 viewport);
    // Press at from, hold while moving to to over holdFrames, release there.
    void Drag(Vector2 from, Vector2 to, int holdFrames = 10);
    // Steps until the flight ended (hit or fail) or maxFrames passed; true when it ended.
    bool RunUntilOutcome(int maxFrames = 600);

    // The aiming helper: the physics is deterministic, so a drag can be found by
    // trying shots. Each trial reloads the scene, shoots in third-person view from the
    // screen centre and reports the height at which the arrow reached the target face.
    // The trial's flight time, from the frame of the release to the crossing, in game seconds,
    // lands in lastCrossingSeconds (for leading a moving target).
    float CrossingHeight(Vector2 drag);
    // A drag (offset from the screen centre) whose arrow reaches the target face at
    // the target's centre height + heightOffset; the scene is reloaded and nocked after.
    Vector2 AimAt(float heightOffset, float pull = 0.2f);
    // The height offset above the centre that lands in the middle of a ring's band.
    float RingHeight(int score) const;
    void ShootDrag(Vector2 drag);
    // Steps whole frames until this much game time has passed.
    void StepGameSeconds(float seconds);

    std::unique_ptr<TempDir> data;
    // What LoadPlayScene() builds, and so every aiming trial: a mode's own scene, say. It
    // returns the shared parts it built; null builds the shared play scene alone.
    std::function<PlayScene::Parts(Scene&, const PlaySceneLayout&)> sceneBuilder;
    PlaySceneLayout layout;
    PlayScene::Parts parts;
    ArrowEvents events;
    float lastCrossingSeconds = 0;
};

}  // namespace yc::test
