// A first run, headless, with the pointer on the real buttons: splash, menu, level panel, level 1, the
// arrow error panel, the shop, bow 1 and arrow 1 equipped, and back to level 1, ready to play.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/GameManager.h"
#include "game/match/ControllerArcade.h"
#include "game/match/GameController.h"
#include "tests/support/MenuFixture.h"

namespace yc {
namespace {

using FirstRunScenario = test::MenuFixture;

TEST_F(FirstRunScenario, FromTheSplashThroughTheShopBackToLevelOne) {
    PlayerPrefs::DeleteAll();  // a fresh install: nothing equipped
    Open(0);
    ASSERT_TRUE(RunUntilScene(1, 240)) << "the splash hands over to the menu";
    StepFrames(1);
    Click("Canvas/MainMenu/Story_Mode_Btn");
    ASSERT_NE(At("Canvas/Panel_Levels"), nullptr);
    Click("Canvas/Panel_Levels/Level2");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1) << "level 2 is not open yet";
    Click("Canvas/Panel_Levels/Level1");
    ASSERT_TRUE(RunUntilScene(4, 10));
    StepFrames(1);
    EXPECT_EQ(GameManager::Instance().Selected_Level, 1);

    // Nothing equipped: the arrow's panel comes first, and its Shop button opens the menu on the shop.
    ASSERT_NE(At("EquipmentCanvas/Arrow_Error_Panel"), nullptr);
    EXPECT_EQ(At("EquipmentCanvas/Bow_Error_Panel"), nullptr);
    Click("EquipmentCanvas/Arrow_Error_Panel/Shop");
    ASSERT_TRUE(RunUntilScene(1, 3));
    StepFrames(1);
    ASSERT_NE(At("Canvas/Panel_Shop"), nullptr);
    for (const char* kind : {"Bow", "Arrow"}) {
        Click(std::string("Canvas/Panel_Shop/ShopItems/") + kind + "Card1/Use" + kind + "1");
        Click("Canvas/Panel_Shop/EquipInfoPanel/OK");
    }
    EXPECT_EQ(PlayerPrefs::GetInt("UseBow"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UseArrow"), 1);
    Click("Canvas/Panel_Shop/ShopBar/Close");
    ASSERT_TRUE(RunUntilScene(4, 200)) << "closing the shop returns to the match after 2 s";
    StepFrames(1);

    EXPECT_EQ(GameManager::Instance().Selected_Level, 1);
    EXPECT_EQ(At("EquipmentCanvas/Arrow_Error_Panel"), nullptr);
    EXPECT_EQ(At("EquipmentCanvas/Bow_Error_Panel"), nullptr);
    EXPECT_NE(At("Bow/Grip/BowModel1"), nullptr) << "the bow the player holds is the one equipped";
    // With a bow equipped the start panel offers Play after its briefing.
    StepGameSeconds(2.1f);
    Click("Canvas/PanelStart/Play_Button");
    EXPECT_TRUE(GameController::data->isPlaying);
}

}  // namespace
}  // namespace yc
