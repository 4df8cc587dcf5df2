#pragma once
// The game's real scene table, headless, with a player's hand for the UI: find an active object by its
// path of names and click it where it is drawn, as the pointer would.
#include <string_view>

#include "tests/support/PlaySceneFixture.h"

namespace yc {
class GameObject;
}

namespace yc::test {

class MenuFixture : public PlaySceneFixture {
protected:
    void SetUp() override;

    // Loads a scene of the table and runs its first frame.
    void Open(int buildIndex);
    // The active object at "Root/Child/..." (root found by name among active objects); null when absent.
    static GameObject* At(std::string_view path);
    // Presses and releases the pointer over the object's rectangle: one frame down, one frame up.
    void Click(std::string_view path);
    void Click(GameObject& object);
    // Steps frames until the active scene is buildIndex, at most maxFrames; true when it got there.
    bool RunUntilScene(int buildIndex, int maxFrames = 600);
};

}  // namespace yc::test
