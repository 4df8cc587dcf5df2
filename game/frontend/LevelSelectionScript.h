#pragma once
// The level panel of the menu: one button per level, opened up to one past the highest level completed
// ("unlocklevel" + 1, so level 1 is always open), and the background load of the level-mode scene behind
// a loading screen whose bar follows the load's progress.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class AsyncOperation;
class Button;
class GameObject;
class Image;

class LevelSelectionScript : public Behaviour {
public:
    Ref<GameObject> Loading_Screen;
    // Button i starts level i + 1. The scene builds them not pressable; Start opens the reached ones.
    std::vector<Ref<Button>> levels;
    // The padlock drawn on each closed level's button, by the same index; Start takes the opened ones off.
    std::vector<Ref<GameObject>> locks;
    // The loading screen's bar: its fill amount follows the load, 0 to 1. Optional.
    Ref<Image> Loading_Bar;

    void Levels(int level);
    void Start() override;

    // The load in flight, or null; for the loading screen and the benchmarks.
    const AsyncOperation* loading() const { return loading_.get(); }

private:
    Coroutine LoadYourAsyncScene();
    std::shared_ptr<AsyncOperation> loading_;
};

}  // namespace yc
