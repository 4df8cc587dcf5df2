#pragma once
// The main menu (scene 1, "0_Menu"): the four match types, the level panel, the shop, the profile, the
// settings, the free-coins advert, the store links and quitting. It hands the chosen match to the next
// scene through GameManager and shows what the player has from the store and the save file.
//
// Every public operation is bound to a control of the menu; the loaders run only as delayed calls by
// name ("Time_Mode", "Distance_Mode", "Friendly_Mode", "Story_Mode"), 2 s of game time after a mode
// button, so they wait while an advert overlay holds the time scale at 0.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace yc {

class Dropdown;
struct MatchType;
class GameObject;
class InputField;
class Slider;
class Text;
class Toggle;
class Transform;

// Where the store links lead: configuration, kept out of the code paths that build the addresses.
struct StoreLinks {
    std::string playHost = "https://play.google.com";
    std::string playDeveloper = "Yewcrest Games";  // the maker's developer name on Google Play
    std::string amazonHost = "https://www.amazon.com";
    std::string amazonMaker = "Yewcrest Games";  // the maker's name on the Amazon store
    std::string amazonTitleSlug = "Yewcrest-Archery";
    std::string amazonProduct = "B0YEWCREST";  // the product number on the Amazon store
};

class MenuController : public Behaviour {
public:
    static Ref<MenuController> data;
    // Seconds of game time between a mode button and its scene load.
    static constexpr float kLoaderDelaySeconds = 2.0f;

    Ref<GameObject> panelSettings;
    Ref<Slider> sensivitySlider;
    Ref<GameObject> QuitScreen;
    Ref<GameObject> ProfileScreen;
    Ref<Text> Player_Name_Text;
    Ref<InputField> Plyer_Input;
    Ref<Text> Player_Best_Distance;
    Ref<Text> Player_Best_Score;
    Ref<Text> Total_Coins;
    Ref<Dropdown> Country_Flag_DragDrop;
    int Country_Default = 0;  // the drop-down's entry until a profile is saved (the scene's locale)
    Ref<GameObject> Panel_Levels;
    Ref<GameObject> Panel_Shop;
    Ref<GameObject> Video_Success_Panel;
    Ref<GameObject> Video_Fail_Panel;
    Ref<GameObject> Loading_Screen;
    bool isLevels = false;
    Prefab main_env;
    Ref<Transform> Env_Point;
    bool Playtore = true;  // store links go to Google Play (wins when both are on)
    bool Amazon = false;   // store links go to the Amazon app store, when Playtore is off
    StoreLinks links;
    // Our own settings beside the sensitivity: spoken lines shown as captions, and the ring-tier palette.
    Ref<Toggle> Captions_Toggle;
    Ref<Toggle> TierPalette_Toggle;  // on: the colour-blind-safe palette
    Ref<Toggle> SpokenMenus_Toggle;  // on: the focus and panel titles are spoken

    void UpdateSensivitySlider();
    void switchSettings();
    void OK_Settings_Btn();
    void UpdateCaptions(bool on);
    void UpdateTierPalette(bool colourBlindSafe);
    void UpdateSpokenMenus(bool on);
    void LoadScene(int scene_id);
    void OpenUrl(const std::string& url);
    void More_Btn(const std::string& morelink);
    void RateGame();
    void Rate(const std::string& link);
    void More();
    void QuitApplication();
    void Yes_Quit();
    void No_Quit();
    void Profile_Btn();
    void Save_Profile_Btn();
    void Story_Mode_Btn();
    void Back_Story_Mode_Btn();
    void Time_Mode_Btn();
    void Distance_Mode_Btn();
    void Friendly_Mode_Btn();
    void Open_Shop();
    void Close_Shop();
    void Button_Free_Coins();
    void OK_Video_Panel();
    // The free-coins advert paid out: the ad manager calls this to show the success panel.
    void ShowVideoSuccess();

    // The addresses the store links open, for the current switches.
    std::string MoreAddress() const;
    std::string RateAddress(const std::string& link) const;

    void Start() override;
    void Update() override;
    std::span<const MessageEntry> Messages() const override;

private:
    void Time_Mode();
    void Distance_Mode();
    void Friendly_Mode();
    void Story_Mode();
    void StartMatch(const MatchType& type);
    void LoadMatchScene(const MatchType& type);
    void ScheduleLoader(std::string_view loader);
    void RequestInterstitial();
    bool UseAmazon() const { return Amazon && !Playtore; }
};

}  // namespace yc
