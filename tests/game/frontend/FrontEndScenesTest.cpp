// The launch path: the splash hands over to the menu after 3 s; the level list opens
// levels up to one past the highest completed and starts the chosen one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/match/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
namespace {

class FrontEndScenesTest : public test::PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterGameScenes();
    }
};

TEST_F(FrontEndScenesTest, SplashLoadsTheMenuAfterThreeSeconds) {
    SceneManager::LoadScene(0);
    StepFrames(1);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    StepFrames(170);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    StepFrames(15);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "0_Menu");
}

TEST_F(FrontEndScenesTest, TheLevelListOpensTheNextLevelAndStartsIt) {
    PlayerPrefs::SetInt("unlocklevel", 2);
    SceneManager::LoadScene(1);
    StepFrames(1);
    EXPECT_TRUE(GameObject::Find("Level3")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(GameObject::Find("Level4")->GetComponent<Button>()->interactable);
    GameObject::Find("Level3")->GetComponent<Button>()->onClick.Invoke();
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "My_Arcade_Mode");
    EXPECT_EQ(GameManager::Instance().Selected_Level, 3);
    EXPECT_EQ(GameManager::Instance().Game_Mode, 1);
}

}  // namespace
}  // namespace yc
