/*
 * Opens scenes of the game's table and clicks their UI by name path. A click resolves the path to
 * an active object, takes the centre of its screen rectangle and feeds pointer events there, so it
 * passes through the input system as a player's would.
 */
#include "tests/support/MenuFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScenes.h"

namespace yc::test {

void MenuFixture::SetUp() {
    PlaySceneFixture::SetUp();
    RegisterGameScenes();
}

void MenuFixture::Open(int buildIndex) {
    SceneManager::LoadScene(buildIndex);
    StepFrames(2);  // the load happens at the end of the first frame; the second is the scene's first
}

GameObject* MenuFixture::At(std::string_view path) {
    const std::size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* found = root->transform().Find(path.substr(slash + 1));
    // The child needs its own check after the root: an inactive one, or one under an inactive
    // parent, counts as absent.
    return found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
}

void MenuFixture::Click(std::string_view path) {
    GameObject* object = At(path);
    ASSERT_NE(object, nullptr) << "nothing active at " << path;
    Click(*object);
}

void MenuFixture::Click(GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << object.name() << " is not on a canvas";
    const Vector2 at = rect->GetScreenRect().center();
    // Down and up go in separate frames, both at the point measured before the press, so a button
    // that moves while pressed does not shift the release.
    StepFrame([&] { Input::FeedPointer(PointerEvent::Down, at); });
    StepFrame([&] { Input::FeedPointer(PointerEvent::Up, at); });
}

bool MenuFixture::RunUntilScene(int buildIndex, int maxFrames) {
    for (int i = 0; i < maxFrames && SceneManager::GetActiveScene().buildIndex() != buildIndex; ++i) StepFrames(1);
    return SceneManager::GetActiveScene().buildIndex() == buildIndex;
}

}  // namespace yc::test
