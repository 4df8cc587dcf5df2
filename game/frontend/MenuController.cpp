/*
 * Runs the main menu from the settings store, the save file and the choices in GameManager. Start
 * fills the controls, then Update redraws the totals and keeps the level panel in step with
 * isLevels. A mode button passes its MatchType to StartMatch, which shows the loading screen,
 * queues the type's loader by name and records the mode, so the choice is in GameManager before
 * the delayed loader changes the scene. Two flags there steer the menu on arrival: NextLevel, used
 * up by Start, and isShop, which holds the shop open until Close_Shop clears it.
 */
#include "game/frontend/MenuController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Url.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdRequests.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/data/PrefKeys.h"
#include "game/match/MatchTypes.h"
#include "game/match/SceneTable.h"

namespace yc {

Ref<MenuController> MenuController::data;

namespace {

// Writes the number into the label only when it changed, with no allocation.
void ShowNumber(const Ref<Text>& label, const char* format, double value) {
    Text* text = label.Get();
    if (!text) return;
    char digits[32];
    // The value comes in as a double so that whole coins and fractional distances share one path;
    // a double holds a 32-bit int exactly. Text longer than 31 characters would be cut.
    std::snprintf(digits, sizeof digits, format, value);
    SetText(text, digits);
}

void AskForSmallBanner() {
    if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get())
        ads->ShowBanner(BannerType::SmallBanner, BannerPosition::Bottom);
}

}  // namespace

// Invoke is given a loader as text, so each MatchType::menuLoader used here has to match a name in
// this table. Renaming a loader means changing both.
std::span<const MessageEntry> MenuController::Messages() const {
    static constexpr MessageEntry table[] = {
        YC_MESSAGE(MenuController, Time_Mode),
        YC_MESSAGE(MenuController, Distance_Mode),
        YC_MESSAGE(MenuController, Friendly_Mode),
        YC_MESSAGE(MenuController, Story_Mode),
    };
    return table;
}

void MenuController::Start() {
    if (main_env) {
        const Transform* point = Env_Point.Get();
        if (point)
            main_env.Instantiate(point->position(), point->rotation());
        else
            main_env.Instantiate();
    }
    // The loaders wait in game time, so a time scale left at 0 by an earlier scene would keep a
    // mode button on the loading screen.
    Time::SetTimeScale(1);
    data = this;
    SetActive(panelSettings, false);
    // The controls are filled without notifying, so showing a stored value doesn't run the handler
    // that saves a changed one.
    if (Slider* slider = sensivitySlider.Get())
        if (IO* io = IO::data.Get()) slider->SetValueWithoutNotify(io->sensivity);
    if (Text* label = Player_Name_Text.Get()) {
        // kName is 1 once a profile has been saved. Until then the default name is also written to
        // the store, and this has to come before the input field below reads the same key.
        if (PlayerPrefs::GetInt(PrefKeys::kName, 0) == 1) {
            label->text = PlayerPrefs::GetString(PrefKeys::kPlayerName);
        } else {
            label->text = "Player";
            PlayerPrefs::SetString(PrefKeys::kPlayerName, "Player");
        }
    }
    if (InputField* field = Plyer_Input.Get())
        field->SetTextWithoutNotify(PlayerPrefs::GetString(PrefKeys::kPlayerName));
    if (Dropdown* countries = Country_Flag_DragDrop.Get())
        countries->SetValueWithoutNotify(PlayerPrefs::GetInt(PrefKeys::kCountryFlag, Country_Default));
    if (Toggle* captions = Captions_Toggle.Get())
        captions->SetIsOnWithoutNotify(PlayerPrefs::GetInt(PrefKeys::kCaptions, 1) != 0);  // as the caption reads it
    if (Toggle* palette = TierPalette_Toggle.Get())
        palette->SetIsOnWithoutNotify(PlayerPrefs::GetInt(PrefKeys::kTierPalette, 0) == 1);
    if (Toggle* spoken = SpokenMenus_Toggle.Get())
        spoken->SetIsOnWithoutNotify(PlayerPrefs::GetInt(PrefKeys::kSpokenMenus, 0) == 1);
    GameManager& choices = GameManager::Instance();
    // NextLevel is a one-time request: clearing it here keeps a later visit to the menu from
    // opening the level panel again.
    if (choices.NextLevel) {
        isLevels = true;
        choices.NextLevel = false;
    }
}

void MenuController::Update() {
    // The flag decides the panel's state on each frame, so code that wants to open or close it
    // must change isLevels; a direct SetActive would be undone at the next Update.
    SetActive(Panel_Levels, isLevels);
    // This only ever shows the panel. With isShop false it leaves the panel alone, so Open_Shop
    // and Close_Shop keep control of it.
    if (GameManager::Instance().isShop) SetActive(Panel_Shop, true);
    if (Input::GetKeyDown("escape")) Application::Quit();
    ShowNumber(Total_Coins, "%.0f", PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 0));
    // "%g" keeps six significant digits and drops trailing zeros: 45.50 shows as 45.5.
    ShowNumber(Player_Best_Distance, "%g", PlayerPrefs::GetFloat(PrefKeys::kBestDistance, 0.0f));
    // The level mode's and time attack's one best: a store from before the level mode kept
    // "BestScore" may lag behind the save file's.
    const IO* io = IO::data.Get();
    // The higher of the two wins: 120 in the store and 150 in the save file shows 150. With no IO
    // object its side counts as 0.
    ShowNumber(Player_Best_Score, "%.0f",
               std::max(PlayerPrefs::GetInt(PrefKeys::kBestScore, 0), io ? io->bs_arcade : 0));
}

// Sensitivity lives in the save file, not in the settings store like the toggles below, so it
// needs its own Save call.
void MenuController::UpdateSensivitySlider() {
    IO* io = IO::data.Get();
    Slider* slider = sensivitySlider.Get();
    if (!io || !slider) return;
    io->sensivity = slider->value();
    io->Save();
}

void MenuController::switchSettings() {
    if (GameObject* panel = panelSettings.Get()) panel->SetActive(!panel->activeSelf());
}

void MenuController::OK_Settings_Btn() { SetActive(panelSettings, false); }

void MenuController::UpdateCaptions(bool on) { PlayerPrefs::SetInt(PrefKeys::kCaptions, on ? 1 : 0); }

void MenuController::UpdateTierPalette(bool colourBlindSafe) {
    PlayerPrefs::SetInt(PrefKeys::kTierPalette, colourBlindSafe ? 1 : 0);
}

void MenuController::UpdateSpokenMenus(bool on) { PlayerPrefs::SetInt(PrefKeys::kSpokenMenus, on ? 1 : 0); }

void MenuController::LoadScene(int scene_id) {
    SetActive(Loading_Screen, true);
    SceneManager::LoadSceneAsync(scene_id);
}

void MenuController::OpenUrl(const std::string& url) { Application::OpenURL(url); }

void MenuController::More_Btn(const std::string& morelink) { Application::OpenURL(morelink); }

void MenuController::RateGame() {
    Application::OpenURL(Url::Build("market://details", "", {{"id", Application::identifier()}}));
}

std::string MenuController::MoreAddress() const {
    if (UseAmazon())
        return Url::Build(links.amazonHost, "/s",
                          {{"i", "mobile-apps"}, {"rh", "p_4:" + links.amazonMaker}, {"search-type", "ss"}});
    return Url::Build(links.playHost, "/store/apps/developer", {{"id", links.playDeveloper}});
}

// The link matters only for Google Play, where it is the app id; the Amazon address comes wholly
// from the configured slug and product.
std::string MenuController::RateAddress(const std::string& link) const {
    if (UseAmazon())
        return Url::Build(links.amazonHost,
                          "/" + Url::Encode(links.amazonTitleSlug) + "/dp/" + Url::Encode(links.amazonProduct));
    return Url::Build(links.playHost, "/store/apps/details", {{"id", link}});
}

void MenuController::Rate(const std::string& link) { Application::OpenURL(RateAddress(link)); }

void MenuController::More() { Application::OpenURL(MoreAddress()); }

// Only opens the question; Yes_Quit does the quitting. The escape key in Update quits without
// asking.
void MenuController::QuitApplication() { SetActive(QuitScreen, true); }

void MenuController::Yes_Quit() { Application::Quit(); }

void MenuController::No_Quit() { SetActive(QuitScreen, false); }

// Reloads the name from the store, so text typed earlier but not saved is dropped when the screen
// opens again.
void MenuController::Profile_Btn() {
    SetActive(ProfileScreen, true);
    if (InputField* field = Plyer_Input.Get())
        field->SetTextWithoutNotify(PlayerPrefs::GetString(PrefKeys::kPlayerName));
}

void MenuController::Save_Profile_Btn() {
    const InputField* field = Plyer_Input.Get();
    const Dropdown* countries = Country_Flag_DragDrop.Get();
    {
        // The profile is one change: name, country and the saved-once flag land together.
        PlayerPrefs::Batch profile;
        // A missing input field stores an empty name, while a missing drop-down leaves the stored
        // country as it was.
        PlayerPrefs::SetString(PrefKeys::kPlayerName, field ? field->text() : std::string());
        if (countries) PlayerPrefs::SetInt(PrefKeys::kCountryFlag, countries->value());
        PlayerPrefs::SetInt(PrefKeys::kName, 1);
    }
    // Read back after the inner scope has ended the batch, so the label shows what the store now
    // holds.
    if (Text* label = Player_Name_Text.Get()) label->text = PlayerPrefs::GetString(PrefKeys::kPlayerName);
    SetActive(ProfileScreen, false);
}

// Unlike the other modes this queues no loader: it records the mode and raises the flag, and
// Update shows the level panel.
void MenuController::Story_Mode_Btn() {
    isLevels = true;
    GameManager::Instance().Game_Mode = MatchTypes::kLevel.gameMode;
}

void MenuController::Back_Story_Mode_Btn() {
    isLevels = false;
    RequestInterstitial();
}

void MenuController::RequestInterstitial() { AdRequests::Interstitial(); }

// The loading screen goes up at once and covers the wait before the named loader runs.
void MenuController::ScheduleLoader(std::string_view loader) {
    SetActive(Loading_Screen, true);
    Invoke(loader, kLoaderDelaySeconds);
}

// The mode is recorded right after the loader is queued, well within its delay, so the match scene
// finds it set. The interstitial is requested in that same wait.
void MenuController::StartMatch(const MatchType& type) {
    ScheduleLoader(type.menuLoader);
    GameManager::Instance().Game_Mode = type.gameMode;
    AskForSmallBanner();
    RequestInterstitial();
}

void MenuController::Time_Mode_Btn() { StartMatch(MatchTypes::kTimeAttack); }
void MenuController::Distance_Mode_Btn() { StartMatch(MatchTypes::kDistance); }
void MenuController::Friendly_Mode_Btn() { StartMatch(MatchTypes::kTwoPlayer); }

void MenuController::LoadMatchScene(const MatchType& type) { SceneManager::LoadScene(SceneTable::Index(type.scene)); }
void MenuController::Time_Mode() { LoadMatchScene(MatchTypes::kTimeAttack); }
void MenuController::Distance_Mode() { LoadMatchScene(MatchTypes::kDistance); }
void MenuController::Friendly_Mode() { LoadMatchScene(MatchTypes::kTwoPlayer); }
void MenuController::Story_Mode() { LoadMatchScene(MatchTypes::kLevel); }

void MenuController::Open_Shop() { SetActive(Panel_Shop, true); }

// Closes the shop in one of two ways. Opened from the menu, the panel is just hidden. With isShop
// set, the recorded Game_Mode finds the match type, and its loader is queued as a mode button
// would do.
void MenuController::Close_Shop() {
    GameManager& choices = GameManager::Instance();
    if (!choices.isShop) {
        SetActive(Panel_Shop, false);
        return;
    }
    // Back to the match the player came from; no interstitial on this path.
    if (const MatchType* type = MatchTypes::Find(choices.Game_Mode)) {
        ScheduleLoader(type->menuLoader);
        AskForSmallBanner();
    }
    // Cleared so that Update stops showing the shop and the next Close_Shop takes the plain path.
    choices.isShop = false;
}

void MenuController::Button_Free_Coins() { AdRequests::FreeCoins(); }

// Hides both result panels, so the caller needn't know which one was open.
void MenuController::OK_Video_Panel() {
    SetActive(Video_Success_Panel, false);
    SetActive(Video_Fail_Panel, false);
}

void MenuController::ShowVideoSuccess() { SetActive(Video_Success_Panel, true); }

}  // namespace yc
