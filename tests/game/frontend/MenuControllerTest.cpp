// The main menu: the profile, the records, the four match types and how long they take to load, the way
// back from a play scene's shop button, the settings, quitting, free coins, the store links, sharing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/ads/FakeLoadingReward.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/frontend/MenuController.h"
#include "game/match/GameController.h"
#include "tests/support/MenuFixture.h"

namespace yc {
namespace {

// Works the main menu as a player would: a test opens scene 1, presses buttons by their object
// path, then reads the labels, the active scene or the static state behind them. A null from At is
// taken to mean that the panel is closed. GameManager and PlayerPrefs outlive a scene load, so
// tests set them before Open to arrange how the menu starts and read them afterwards to see what a
// press did. Scene changes run on game time, so checks stop just short of the two-second delay and
// then step past it.
class MenuControllerTest : public test::MenuFixture {
protected:
    // Looked up on each call, because Open loads the menu afresh and a reference kept from before
    // would belong to the earlier scene.
    MenuController& menu() { return *MenuController::data.Get(); }
    std::string Shown(const Ref<Text>& label) { return label->text; }
    // Both signs are needed: the overlay is up, and GameManager holds the name of the request.
    // Either alone could be left from something else.
    bool InterstitialAsked() {
        return FakeLoadingInterstitial::instance->FakeLoadingCanvas->activeSelf() &&
               GameManager::Instance().interstitial == "Interstitial";
    }
    // Goes through the real profile card: the fields are filled only once it is open, and the save
    // button then commits both together. The country is the dropdown's index.
    void SaveProfile(std::string_view name, int country) {
        Click("Canvas/MainMenu/Profile_Btn");
        menu().Plyer_Input->SetText(name);
        menu().Country_Flag_DragDrop->SetValue(country);
        Click("Canvas/ProfileScreen/Card/Save_Profile_Btn");
    }
};

TEST_F(MenuControllerTest, TheProfileNameIsPlayerUntilSavedThenTheSavedOneEveryLaunch) {
    // With no name stored, the menu itself must write the default, which the read of PlayerName
    // below confirms.
    PlayerPrefs::DeleteAll();
    Open(1);
    EXPECT_EQ(Shown(menu().Player_Name_Text), "Player");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Player");
    // Any text is a name: shown as it is and stored as text, however long or strange.
    const std::string names[] = {"Robin", "", "<b>x</b>'; DROP TABLE prefs; -- " + std::string(300, 'W'),
                                 "Zoë 🏹 \\n %s %n"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SaveProfile(name, 42);
        EXPECT_EQ(At("Canvas/ProfileScreen"), nullptr) << "saving closes the profile";
        EXPECT_EQ(Shown(menu().Player_Name_Text), name);
        Open(1);  // the next launch of the menu
        // After the reload the label is compared with the store, not with the typed text, so this
        // ties label and store together; the last name's exact stored text is checked after the
        // loop.
        EXPECT_EQ(Shown(menu().Player_Name_Text), PlayerPrefs::GetString("PlayerName"));
        EXPECT_EQ(PlayerPrefs::GetInt("Name"), 1);
        EXPECT_EQ(menu().Country_Flag_DragDrop->value(), 42);
        EXPECT_EQ(menu().Plyer_Input->text(), PlayerPrefs::GetString("PlayerName"));
    }
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), names[3]);
}

TEST_F(MenuControllerTest, TheLabelsShowTheStoredRecordsEachFrame) {
    Open(1);
    // Written after the menu has opened, so labels filled only once at the start would still show
    // the old figures.
    PlayerPrefs::SetInt("TotalCoins", 12345);
    PlayerPrefs::SetInt("BestScore", 87);
    PlayerPrefs::SetFloat("BestDistance", 41.5f);
    StepFrames(1);
    EXPECT_EQ(Shown(menu().Total_Coins), "12345");
    EXPECT_EQ(Shown(menu().Player_Best_Score), "87");
    EXPECT_EQ(Shown(menu().Player_Best_Distance), "41.5");
}

TEST_F(MenuControllerTest, TheBestScoreIsTheOneTheStartPanelsShow) {
    // A level won with 18 before the level mode kept "BestScore": the save file has it.
    IO seed;
    // The record goes to the file and also to the live IO object if there is one, so both copies
    // agree whichever the menu reads.
    seed.bs_arcade = 18;
    seed.Save();
    if (IO* live = IO::data.Get()) live->bs_arcade = 18;
    Open(1);
    StepFrames(1);
    EXPECT_EQ(Shown(menu().Player_Best_Score), "18");
}

TEST_F(MenuControllerTest, EachMatchTypeLoadsItsSceneTwoSecondsAfterItsButton) {
    // Mode numbers and scene indices do not match: time attack is mode 4 in scene 3, distance is
    // mode 3 in scene 2, friendly is mode 2 in scene 5. Each is therefore checked on its own.
    struct Case {
        const char* button;
        int gameMode, scene;
    } cases[] = {{"Time_Mode_Btn", 4, 3}, {"Distance_Mode_Btn", 3, 2}, {"Friendly_Mode_Btn", 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Open(1);
        Click(std::string("Canvas/MainMenu/") + c.button);
        EXPECT_EQ(GameManager::Instance().Game_Mode, c.gameMode);
        EXPECT_NE(At("LoadingCanvas/Loading_Screen"), nullptr);
        EXPECT_TRUE(InterstitialAsked());
        // 1.9 s is still short of the delay and 1.9 + 0.15 = 2.05 s is past it, so a load that
        // comes early or late fails one of the two checks.
        StepGameSeconds(1.9f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
        StepGameSeconds(0.15f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), c.scene);
    }
}

TEST_F(MenuControllerTest, BackFromTheLevelPanelAsksForAnInterstitial) {
    Open(1);
    Click("Canvas/MainMenu/Story_Mode_Btn");
    Click("Canvas/Panel_Levels/Back");
    StepFrames(1);
    EXPECT_EQ(At("Canvas/Panel_Levels"), nullptr);
    EXPECT_FALSE(menu().isLevels);
    EXPECT_TRUE(InterstitialAsked());
}

TEST_F(MenuControllerTest, ThePlaySceneShopButtonOpensTheShopAndClosingItReturnsToTheMatch) {
    // The mode lives in GameManager, not in the scene, so it survives the trip to the menu and
    // decides where closing the shop leads.
    GameManager::Instance().Game_Mode = 4;  // a time attack match was chosen
    Open(3);
    GameController::data->Load_Shop();
    StepFrames(2);  // the load, then the menu's first frame
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_NE(At("Canvas/Panel_Shop"), nullptr) << "the shop is open at once";
    EXPECT_EQ(At("Canvas/MainMenu"), nullptr) << "the menu's own buttons step aside";
    // Opening the menu may have left a request name here; clearing it means the check below can
    // see only what the close itself asks for.
    GameManager::Instance().interstitial.clear();
    Click("Canvas/Panel_Shop/ShopBar/Close");
    // The flag marks a visit from a play scene. Left set, it would open the shop again on the next
    // visit to the menu.
    EXPECT_FALSE(GameManager::Instance().isShop);
    EXPECT_NE(At("LoadingCanvas/Loading_Screen"), nullptr);
    EXPECT_TRUE(GameManager::Instance().interstitial.empty()) << "no interstitial on the way back";
    StepGameSeconds(2.05f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 3);

    // From the menu's own shop button, closing only closes it.
    Open(1);
    Click("Canvas/MainMenu/Shop_Btn");
    Click("Canvas/Panel_Shop/ShopBar/Close");
    // Waits longer than the loading delay, so that a load wrongly started by the close would have
    // changed the scene by now.
    StepGameSeconds(2.05f);
    EXPECT_EQ(At("Canvas/Panel_Shop"), nullptr);
    EXPECT_NE(At("Canvas/MainMenu"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

// The way back from the shop is the only path to the level mode's loader, and the only one that
// reads the mode from Game_Mode alone.
TEST_F(MenuControllerTest, ClosingTheShopReturnsToTheSceneOfEachMatchType) {
    struct Case {
        int gameMode, scene;
    } cases[] = {{1, 4}, {2, 5}, {3, 2}, {4, 3}, {0, 1}, {7, 1}};
    // Modes 1 to 4 each have a scene; 0 and 7 belong to no match type, and for them the menu stays
    // where it is, in scene 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameMode);
        GameManager::Instance().Game_Mode = c.gameMode;
        Open(1);
        // Raised after the menu is open and followed by one frame, in which the menu sees the flag
        // and opens the shop as if the player had come from a match.
        GameManager::Instance().isShop = true;
        StepFrames(1);
        Click("Canvas/Panel_Shop/ShopBar/Close");
        StepGameSeconds(2.05f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), c.scene);
    }
}

TEST_F(MenuControllerTest, NextLevelLandsOnTheOpenLevelPanel) {
    GameManager::Instance().NextLevel = true;
    Open(1);
    EXPECT_NE(At("Canvas/Panel_Levels"), nullptr);
    // The request is used up on arrival, so a later visit starts on the plain menu.
    EXPECT_FALSE(GameManager::Instance().NextLevel);
}

TEST_F(MenuControllerTest, EscapeQuitsAtOnceWithoutTheDialog) {
    Open(1);
    // The quit request is static and could still be set from earlier, which would let the check
    // below pass without the key doing anything.
    Application::ClearQuitRequest();
    StepFrame([] { Input::FeedKey("escape", true); });
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(At("Canvas/QuitScreen"), nullptr);
    Application::ClearQuitRequest();

    // The button takes the other route: it asks first, No leaves the request unset, and only Yes
    // raises it.
    Click("Canvas/MainMenu/Quit_Btn");
    EXPECT_NE(At("Canvas/QuitScreen"), nullptr);
    Click("Canvas/QuitScreen/Card/No_Quit");
    EXPECT_EQ(At("Canvas/QuitScreen"), nullptr);
    EXPECT_FALSE(Application::quitRequested());
    Click("Canvas/MainMenu/Quit_Btn");
    Click("Canvas/QuitScreen/Card/Yes_Quit");
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();
}

TEST_F(MenuControllerTest, TheSettingsSaveTheSensitivityAtOnceAndKeepOurOwnSwitches) {
    Open(1);
    EXPECT_EQ(At("Canvas/panelSettings"), nullptr);
    Click("Canvas/MainMenu/Settings_Btn");
    ASSERT_NE(At("Canvas/panelSettings"), nullptr);
    EXPECT_FLOAT_EQ(menu().sensivitySlider->value(), 2.0f);
    menu().sensivitySlider->SetValue(3.5f);
    // A second IO object reads the file from disk, so this shows the value was written when the
    // slider moved, before OK is pressed, and not merely kept in the live object.
    IO reread;
    reread.Load();
    EXPECT_FLOAT_EQ(reread.sensivity, 3.5f) << "saved to the save file at once";
    // An absent key counts as captions on. That is why the read below uses the fallback 1: only a
    // stored 0 can give 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("Captions"));
    EXPECT_TRUE(menu().Captions_Toggle->isOn()) << "captions are shown until switched off";
    Click("Canvas/panelSettings/Card/Captions/Background");
    Click("Canvas/panelSettings/Card/TierPalette/Background");
    EXPECT_EQ(PlayerPrefs::GetInt("Captions", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TierPalette"), 1);
    Click("Canvas/panelSettings/Card/OK_Settings_Btn");
    EXPECT_EQ(At("Canvas/panelSettings"), nullptr);
    // A fresh menu has to set its toggles from the store; the states seen before belonged to the
    // old scene.
    Open(1);
    EXPECT_FALSE(menu().Captions_Toggle->isOn());
    EXPECT_TRUE(menu().TierPalette_Toggle->isOn());
}

TEST_F(MenuControllerTest, FreeCoinsAskTheRewardedOverlayAndTheSuccessPanelWaitsForThePayout) {
    Open(1);
    // Added by the test so that the request has a component to land on, where its name can be read
    // back.
    AdsManager_AdmobMediation& ads =
        World::Get().activeScene().CreateGameObject("AdsManager").AddComponent<AdsManager_AdmobMediation>();
    Click("Canvas/MainMenu/Free_Coins_Btn");
    EXPECT_EQ(ads.rewardedAdName, "FreeCoins");
    EXPECT_TRUE(FakeLoadingReward::instance->FakeLoadingCanvas->activeSelf());
    EXPECT_EQ(At("Canvas/Video_Success_Panel"), nullptr) << "nothing is granted before the advert pays";
    FakeLoadingReward::instance->FakeLoadingCanvas->SetActive(false);  // handed over to the ad, which paid
    // Called directly in place of the advert's payout; this call, not the button press, brings up
    // the success panel.
    menu().ShowVideoSuccess();
    ASSERT_NE(At("Canvas/Video_Success_Panel"), nullptr);
    Click("Canvas/Video_Success_Panel/Card/OK");
    EXPECT_EQ(At("Canvas/Video_Success_Panel"), nullptr);
    EXPECT_EQ(At("Canvas/Video_Fail_Panel"), nullptr);
}

TEST_F(MenuControllerTest, TheDailyBonusPanelOpensOnItsButtonOnly) {
    Open(1);
    EXPECT_EQ(At("Canvas/DailyRewardPanel"), nullptr);
    Click("Canvas/MainMenu/DailyBonus_Btn");
    ASSERT_NE(At("Canvas/DailyRewardPanel"), nullptr);
    // There is no video bonus yet: the button says so and cannot be pressed.
    GameObject* watch = At("Canvas/DailyRewardPanel/Card/RewardedVideo_Btn");
    ASSERT_NE(watch, nullptr);
    EXPECT_FALSE(watch->GetComponent<Button>()->interactable);
    EXPECT_EQ(watch->GetComponentInChildren<Text>()->text, "No bonus today");
    // A press on a button that is not interactable must have no effect, so the coins stay at 0.
    Click(*watch);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);
    Click("Canvas/DailyRewardPanel/Card/Close");
    EXPECT_EQ(At("Canvas/DailyRewardPanel"), nullptr);
}

TEST_F(MenuControllerTest, StoreLinksFollowTheSwitchesAndEncodeEveryValue) {
    Open(1);
    // A name chosen for its awkward characters: the space becomes +, & becomes %26 and # becomes
    // %23. Unescaped, & would end the id value and # would start the fragment.
    menu().links.playDeveloper = "Yew & Crest #1";
    menu().links.amazonMaker = "Yew Crest";
    struct Case {
        bool playtore, amazon;
        const char* more;
        const char* rate;
    } cases[] = {
        {true, false, "https://play.google.com/store/apps/developer?id=Yew+%26+Crest+%231",
         "https://play.google.com/store/apps/details?id=com.x%3Fa%3D1"},
        {true, true, "https://play.google.com/store/apps/developer?id=Yew+%26+Crest+%231",
         "https://play.google.com/store/apps/details?id=com.x%3Fa%3D1"},
        {false, false, "https://play.google.com/store/apps/developer?id=Yew+%26+Crest+%231",
         "https://play.google.com/store/apps/details?id=com.x%3Fa%3D1"},
        {false, true, "https://www.amazon.com/s?i=mobile-apps&rh=p_4%3AYew+Crest&search-type=ss",
         "https://www.amazon.com/Yewcrest-Archery/dp/B0YEWCREST"},
    };
    // Playtore wins when both switches are on, and Google Play is also the choice when both are
    // off. Only Amazon on with Playtore off leads to the Amazon addresses, where the package name
    // passed to Rate does not appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playtore << c.amazon);
        menu().Playtore = c.playtore;
        menu().Amazon = c.amazon;
        menu().More();
        EXPECT_EQ(Application::lastOpenedURL(), c.more);
        menu().Rate("com.x?a=1");
        EXPECT_EQ(Application::lastOpenedURL(), c.rate);
    }
    ClearLog();
    // Relies on the loop's last row, which left the switches on Amazon; reordering the cases would
    // change the address expected here.
    Click("Canvas/MainMenu/More_Btn");
    EXPECT_TRUE(LogContains("OpenURL https://www.amazon.com/s?")) << "headless, the address is logged, not opened";
    // RateGame opens the market address even though the switches still stand on Amazon.
    menu().RateGame();
    EXPECT_EQ(Application::lastOpenedURL(), "market://details?id=" + Application::identifier());
}

TEST_F(MenuControllerTest, SharingShowsTheChooserAndCopyPutsTheTextOnTheClipboard) {
    Open(1);
    // Emptied first, so the text found later must have been put there by Copy.
    Clipboard::SetText("");
    Click("Canvas/MainMenu/Share_Btn");
    StepFrames(1);
    ASSERT_NE(At("ShareChooser"), nullptr);
    EXPECT_EQ(At("ShareChooser/Card/Title")->GetComponent<Text>()->text, "Share Via");
    EXPECT_EQ(At("ShareChooser/Card/Subject")->GetComponent<Text>()->text, "Yewcrest - Shooter Game");
    const std::string page = "https://play.google.com/store/apps/details?id=" + Application::identifier();
    EXPECT_EQ(At("ShareChooser/Card/Body")->GetComponent<Text>()->text, page);
    Click("Canvas/MainMenu/Quit_Btn");
    EXPECT_EQ(At("Canvas/QuitScreen"), nullptr) << "the chooser takes every press while it is up";
    Click("ShareChooser/Card/Copy");
    EXPECT_EQ(Clipboard::GetText(), page);
    StepFrames(1);
    EXPECT_EQ(At("ShareChooser"), nullptr);
}

}  // namespace
}  // namespace yc
