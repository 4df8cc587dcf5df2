/*
 * Assembles the whole front-end menu from code: sound, backdrop and camera, then the controller
 * components, then the canvases with their panels and dialogs. The work is mostly wiring: helper
 * functions create widgets under a parent, store their addresses in the fields of MenuController,
 * DailyBonusScript, LevelSelectionScript or SoundController, and bind presses and value changes
 * back to methods of those components. Order matters, because a helper needs its controllers, the
 * level panel needs the loading screen, and the list for SpokenMenus can be gathered only when the
 * panels are stored in the menu. Dialogs are built hidden, and the daily bonus one is shown again
 * at once.
 */
#include "game/scenes/MenuScene.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyEnvironment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/assets/MeshTarget.h"
#include "game/assets/Meshes.h"
#include "game/data/IO.h"
#include "game/data/ShopScript.h"
#include "game/data/SoundController.h"
#include "game/frontend/DailyBonusScript.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/MenuController.h"
#include "game/frontend/ShareMyApp.h"
#include "game/frontend/SpokenMenus.h"
#include "game/match/ControllerArcade.h"
#include "game/match/MatchTypes.h"
#include "game/scenes/AdOverlays.h"
#include "game/scenes/Countries.h"
#include "game/scenes/Environments.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/PlayScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShopPanel.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/LinkedParts.h"

namespace yc {

namespace {

// Holds the same values as MatchHud::kTitleColor but is a constant of its own, so a change to one
// does not reach the other. Titles, the three record figures and the loading text use it.
constexpr Color kGold{1.0f, 0.86f, 0.45f, 1};
constexpr int kLoadingCanvasOrder = 20;  // above every panel of the menu

// Turns a method without arguments into a button callback. The lambda keeps a Ref instead of a raw
// pointer and asks it on each press, so when Get gives null the press does nothing. A method that
// takes an argument needs its own lambda, as the Rate button shows.
template <class C>
std::function<void()> Call(C& target, void (C::*method)()) {
    return [ref = Ref<C>(&target), method] {
        if (C* t = ref.Get()) (t->*method)();
    };
}

// Gives the button two reactions: the action handed to MakeButton and the click sound added after
// it. It returns the button so that a caller can add an icon, mark it as the back button or keep
// its address.
Button& MenuButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                   const UiPlace& place, std::function<void()> onClick) {
    Button& button = UiKit::MakeButton(scene, parent, name, label, place, std::move(onClick));
    button.onClick.AddListener(&UiKit::PlayClick);
    return button;
}

// A dialog: a dim cover over the menu (what is shown and hidden) with a card in the middle and a title.
struct DialogParts {
    // Callers store this one in a controller, since switching it on or off takes the card and its
    // contents along.
    GameObject& cover;
    // Parent for the texts and buttons a caller adds; placed under the cover instead, they would
    // be laid out against the full screen.
    GameObject& card;
};

// Returns the dialog already hidden, so callers go on filling the card while the cover is
// inactive. The title box is 40 units narrower than the card: a card 720 wide gets a title 680
// wide.
DialogParts Dialog(Scene& scene, GameObject& canvas, const std::string& name, const std::string& title, Vector2 size) {
    GameObject& cover = UiKit::FullPanel(scene, canvas, name, {0, 0, 0, 0.55f}).gameObject();
    Image& cardImage = UiKit::Panel(scene, cover, UiKit::kCard, {.size = size}, UiKit::kPanelColor);
    UiKit::RoundCorners(cardImage);
    GameObject& card = cardImage.gameObject();
    // The object name is part of a contract: TitleOf finds a dialog's title by walking names from
    // the cover, so renaming this label would leave the dialog without a title there.
    UiKit::Label(scene, card, "Title", title, {.anchor = {0.5f, 1}, .position = {0, -50}, .size = {size.x - 40, 60}},
                 {.fontSize = 40, .color = kGold, .bold = true});
    cover.SetActive(false);
    return {cover, card};
}

// The title a panel shows, on its card or on itself; null when it has none.
Text* TitleOf(GameObject& panel) {
    // Paths are tried in this order and the first one that leads to a Text wins. A path that
    // exists but carries no Text does not end the search. The first matches what Dialog builds,
    // the second the level panel.
    for (const char* path : {"Card/Title", "Title", "ShopBar/Title"})
        if (Transform* t = panel.transform().Find(path))
            if (Text* title = t->gameObject().GetComponent<Text>()) return title;
    return nullptr;
}

// Lays out the main screen in groups, each tied to its own edge or corner through anchor and
// pivot, so a group keeps its distance from that edge when the canvas changes shape. Presses go to
// three different components: menu, daily and share.
void BuildMainButtons(Scene& scene, GameObject& main, MenuController& menu, DailyBonusScript& daily,
                      ShareMyApp& share) {
    UiKit::Label(scene, main, "Title", "Yewcrest",
                 {.anchor = {0, 1}, .position = {40, -30}, .size = {500, 90}, .pivot = {0, 1}},
                 {.fontSize = 72, .alignment = TextAnchor::MiddleLeft, .color = kGold, .bold = true});
    menu.Player_Name_Text =
        &UiKit::Label(scene, main, "Player_Name_Text", "",
                      {.anchor = {0, 1}, .position = {44, -120}, .size = {500, 40}, .pivot = {0, 1}},
                      {.fontSize = 28, .alignment = TextAnchor::MiddleLeft, .bold = true});
    // The records and the balance, top right.
    const char* captions[] = {"Coins", "Best score", "Best distance (m)"};  // the figure itself is plain
    // Parallel to captions and names: index i must mean the same record in all three. The entries
    // point at the controller's own Ref fields, so the assignment in the loop fills the menu
    // directly.
    Ref<Text>* labels[] = {&menu.Total_Coins, &menu.Player_Best_Score, &menu.Player_Best_Distance};
    const char* names[] = {"Total_Coins", "Player_Best_Score", "Player_Best_Distance"};
    for (int i = 0; i < 3; ++i) {
        // Rows are 44 units apart and 40 high: -40, -84, -128.
        const float y = -40.0f - 44.0f * static_cast<float>(i);
        // The caption ends 200 units from the right edge. The figure beside it ends at 40 and is
        // 150 wide, so it begins at 190, leaving a gap of 10. Widening the figure means moving the
        // caption too.
        UiKit::Label(scene, main, std::string(names[i]) + "Caption", captions[i],
                     {.anchor = {1, 1}, .position = {-200, y}, .size = {220, 40}, .pivot = {1, 1}},
                     {.fontSize = 24, .alignment = TextAnchor::MiddleRight});
        *labels[i] = &UiKit::Label(
            scene, main, names[i], "0", {.anchor = {1, 1}, .position = {-40, y}, .size = {150, 40}, .pivot = {1, 1}},
            {.fontSize = 28, .alignment = TextAnchor::MiddleRight, .color = kGold, .bold = true});
    }

    // The four match types down the left.
    struct Mode {
        // Supplies the button's label through menuLabel, so the wording belongs to the match type
        // and not to this table.
        const MatchType& type;
        const char* name;
        // Bound to the menu through Call in the loop below, which is why these methods must take
        // no arguments.
        void (MenuController::*press)();
        SpriteKind icon;
    } modes[] = {
        {MatchTypes::kLevel, "Story_Mode_Btn", &MenuController::Story_Mode_Btn, SpriteKind::TargetIcon},
        {MatchTypes::kTimeAttack, "Time_Mode_Btn", &MenuController::Time_Mode_Btn, SpriteKind::StopwatchIcon},
        {MatchTypes::kDistance, "Distance_Mode_Btn", &MenuController::Distance_Mode_Btn, SpriteKind::DistanceIcon},
        {MatchTypes::kTwoPlayer, "Friendly_Mode_Btn", &MenuController::Friendly_Mode_Btn, SpriteKind::TwoPlayersIcon},
    };
    // Centre of the first button, measured from the middle of the left edge. With steps of 88 the
    // four land at 90, 2, -86 and -174, and a height of 72 leaves 16 units between them.
    float y = 90;
    for (const Mode& mode : modes) {
        Button& button = MenuButton(scene, main, mode.name, std::string(mode.type.menuLabel),
                                    {.anchor = {0, 0.5f}, .position = {40, y}, .size = {320, 72}, .pivot = {0, 0.5f}},
                                    Call(menu, mode.press));
        UiKit::AddIcon(scene, button, mode.icon);
        y -= 88.0f;
    }

    // The rest down the right.
    struct Other {
        const char* name;
        const char* label;
        std::function<void()> press;
        // Left empty for the buttons of the bottom row, which are text alone.
        std::optional<SpriteKind> icon;
    } others[] = {
        {"Shop_Btn", "Shop", Call(menu, &MenuController::Open_Shop), SpriteKind::ShopIcon},
        {"Profile_Btn", "Profile", Call(menu, &MenuController::Profile_Btn), SpriteKind::ProfileIcon},
        {"Settings_Btn", "Settings", Call(menu, &MenuController::switchSettings), SpriteKind::SettingsIcon},
        {"Free_Coins_Btn", "Free Coins", Call(menu, &MenuController::Button_Free_Coins), SpriteKind::CoinIcon},
        {"DailyBonus_Btn", "Daily Bonus", Call(daily, &DailyBonusScript::DailyBonus_Btn), SpriteKind::GiftIcon},
    };
    // The bound is written out, so a new entry in others needs it raised as well. Centres run 120,
    // 46, -28, -102, -176; with a height of 62 that leaves gaps of 12.
    for (int i = 0; i < 5; ++i) {
        Button& button =
            MenuButton(scene, main, others[i].name, others[i].label,
                       {.anchor = {1, 0.5f}, .position = {-40, 120 - 74.0f * i}, .size = {260, 62}, .pivot = {1, 0.5f}},
                       others[i].press);
        if (others[i].icon) UiKit::AddIcon(scene, button, *others[i].icon);
    }

    // Along the bottom: share, rate this game's store page, the maker's other games, quit.
    Other bottom[] = {
        {"Share_Btn", "Share", Call(share, &ShareMyApp::OnAndroidTextSharingClick), {}},
        {"Rate_Btn",
         "Rate",
         [ref = Ref<MenuController>(&menu)] {
             // Call cannot be used here because Rate takes an argument. The application's
             // identifier is read at the moment of the press, not when the menu is built.
             if (MenuController* m = ref.Get()) m->Rate(Application::identifier());
         },
         {}},
        {"More_Btn", "More Games", Call(menu, &MenuController::More), {}},
        {"Quit_Btn", "Quit", Call(menu, &MenuController::QuitApplication), {}},
    };
    // Centres fall at -330, -110, 110 and 330, symmetric about the middle of the bottom edge, with
    // 20 units between buttons 200 wide. A fifth button would need a new starting offset as well
    // as a larger bound.
    for (int i = 0; i < 4; ++i)
        MenuButton(scene, main, bottom[i].name, bottom[i].label,
                   {.anchor = {0.5f, 0}, .position = {-330 + 220.0f * i, 50}, .size = {200, 60}}, bottom[i].press);
}

// Takes the loading screen and its bar from the caller, because the level script and the menu
// controller share the same screen rather than owning one each.
void BuildLevelPanel(Scene& scene, GameObject& canvas, MenuController& menu, GameObject& loading, Image& bar) {
    GameObject& panel = UiKit::FullPanel(scene, canvas, "Panel_Levels", UiKit::kPanelColor).gameObject();
    menu.Panel_Levels = &panel;
    LevelSelectionScript& levels = panel.AddComponent<LevelSelectionScript>();
    levels.Loading_Screen = &loading;
    levels.Loading_Bar = &bar;
    UiKit::Label(scene, panel, "Title", "Choose a level",
                 {.anchor = {0.5f, 1}, .position = {0, -70}, .size = {900, 80}},
                 {.fontSize = 56, .color = kGold, .bold = true});
    // Levels count from 1, while the script's two vectors count from 0, so level n sits at index n
    // - 1.
    for (int level = 1; level <= ControllerArcade::kLevelCount; ++level) {
        // Five to a row, filled from the left. Level 7 gives column 1 and row 1, so it is placed
        // at x = (1 - 2) * 150 = -150 and y = 170 - 85 = 85.
        const int column = (level - 1) % 5, row = (level - 1) / 5;
        Button& button = UiKit::MakeButton(scene, panel, "Level" + std::to_string(level), std::to_string(level),
                                           {.position = {(column - 2) * 150.0f, 170 - row * 85.0f}, .size = {120, 70}},
                                           [ref = Ref<LevelSelectionScript>(&levels), level] {
                                               // The level number is captured by value, so each
                                               // button keeps its own and not the loop's final one.
                                               if (LevelSelectionScript* l = ref.Get()) l->Levels(level);
                                           });
        button.interactable = false;  // the panel opens the levels reached when it wakes
        // Buttons and locks are appended once per pass, which keeps both vectors in step: the same
        // index is the same level. Skipping a lock for one level would shift the locks of those
        // after it.
        levels.levels.emplace_back(&button);
        Image& lock =
            UiKit::Panel(scene, button.gameObject(), "Lock",
                         {.anchor = {1, 1}, .position = {-6, -6}, .size = {26, 26}, .pivot = {1, 1}}, UiKit::kTextDark);
        lock.sprite = UiKit::Shape(SpriteKind::LockIcon);
        // The lock lies over a corner of the button; without this it could catch a press meant for
        // the button beneath.
        lock.raycastTarget = false;
        levels.locks.emplace_back(&lock.gameObject());
    }
    MenuButton(scene, panel, "Back", "Back", {.anchor = {0.5f, 0}, .position = {0, 60}, .size = {240, 66}},
               Call(menu, &MenuController::Back_Story_Mode_Btn))
        .isBackButton = true;
    panel.SetActive(false);
}

void BuildProfile(Scene& scene, GameObject& canvas, MenuController& menu) {
    // The names bind by position: dialog is the cover and card is the card. Swapping the fields of
    // DialogParts would compile and make ProfileScreen hide the wrong object.
    auto [dialog, card] = Dialog(scene, canvas, "ProfileScreen", "Profile", {720, 460});
    UiKit::Label(scene, card, "NameCaption", "Name", {.position = {-250, 90}, .size = {160, 50}},
                 {.fontSize = 26, .alignment = TextAnchor::MiddleRight});
    InputField& name =
        UiKit::MakeInputField(scene, card, "Plyer_Input", "Your name", {.position = {60, 90}, .size = {440, 60}});
    menu.Plyer_Input = &name;
    UiKit::Label(scene, card, "CountryCaption", "Country", {.position = {-250, 0}, .size = {160, 50}},
                 {.fontSize = 26, .alignment = TextAnchor::MiddleRight});
    Dropdown& countries =
        UiKit::MakeDropdown(scene, card, "Country_Flag_DragDrop", {.position = {60, 0}, .size = {440, 56}});
    // Appended in the order of Countries::Names(), so rearranging that list rearranges the options
    // here too.
    for (const char* country : Countries::Names()) countries.options.emplace_back(country);
    countries.maxVisibleItems = 9;
    menu.Country_Flag_DragDrop = &countries;
    Countries::UpgradeStoredChoice();
    menu.Country_Default = Countries::SystemDefault();
    // The profile is left only by saving it, with the pointer too.
    MenuButton(scene, card, "Save_Profile_Btn", "Save", {.anchor = {0.5f, 0}, .position = {0, 70}, .size = {260, 70}},
               Call(menu, &MenuController::Save_Profile_Btn))
        .isBackButton = true;
    menu.ProfileScreen = &dialog;
}

// Splits the controls between two owners: sensitivity and the three toggles report to the menu,
// the two volumes to the sound controller, which the caller must have built beforehand.
void BuildSettings(Scene& scene, GameObject& canvas, MenuController& menu, SoundController& sound) {
    auto [dialog, card] = Dialog(scene, canvas, "panelSettings", "Settings", {760, 660});
    struct Row {
        const char* name;
        const char* caption;
        // The slider's limits, and so the range of values its listener can be given from dragging:
        // 0.5 to 5 for sensitivity, 0 to 1 for the volumes.
        float min, max;
    } rows[] = {{"sensivitySlider", "Sensitivity", 0.5f, 5.0f},
                {"musicVolumeSlider", "Music", 0, 1},
                {"soundVolumeSlider", "Effects", 0, 1}};
    Slider* sliders[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Gives 130, 60 and -10; the toggles continue below at -90, -150 and -210. A fourth slider
        // would fall at -80 and run into the first toggle.
        const float y = 130 - 70.0f * i;
        UiKit::Label(scene, card, std::string(rows[i].name) + "Caption", rows[i].caption,
                     {.position = {-230, y}, .size = {200, 44}},
                     {.fontSize = 26, .alignment = TextAnchor::MiddleRight});
        sliders[i] = &UiKit::MakeSlider(scene, card, rows[i].name, {.position = {90, y}, .size = {380, 26}},
                                        rows[i].min, rows[i].max);
    }
    // The indices follow the order of rows. Reordering the table without changing these
    // assignments would connect a slider to the wrong setting.
    menu.sensivitySlider = sliders[0];
    sliders[0]->onValueChanged.AddListener(&menu, &MenuController::UpdateSensivitySlider);
    sound.musicVolumeSlider = sliders[1];
    sliders[1]->onValueChanged.AddListener(&sound, &SoundController::SetMusicVolume);
    sound.soundVolumeSlider = sliders[2];
    sliders[2]->onValueChanged.AddListener(&sound, &SoundController::SetSoundVolume);

    // Our own two: captions for the spoken lines, and ring tiers told apart by lightness and pattern.
    Toggle& captions =
        UiKit::MakeToggle(scene, card, "Captions", "Captions", {.position = {-120, -90}, .size = {300, 44}});
    captions.onValueChanged.AddListener(&menu, &MenuController::UpdateCaptions);
    menu.Captions_Toggle = &captions;
    Toggle& palette = UiKit::MakeToggle(scene, card, "TierPalette", "Colour-blind safe rings",
                                        {.position = {-120, -150}, .size = {300, 44}});
    palette.onValueChanged.AddListener(&menu, &MenuController::UpdateTierPalette);
    menu.TierPalette_Toggle = &palette;
    Toggle& spoken =
        UiKit::MakeToggle(scene, card, "SpokenMenus", "Spoken menus", {.position = {-120, -210}, .size = {300, 44}});
    spoken.onValueChanged.AddListener(&menu, &MenuController::UpdateSpokenMenus);
    menu.SpokenMenus_Toggle = &spoken;
    MenuButton(scene, card, "OK_Settings_Btn", "OK", {.anchor = {0.5f, 0}, .position = {0, 60}, .size = {220, 64}},
               Call(menu, &MenuController::OK_Settings_Btn))
        .isBackButton = true;
    menu.panelSettings = &dialog;
}

// Creates the quit question, the two outcomes of a reward video and the daily bonus. The first
// three are stored in the menu, the last in daily, which also gets its video button.
void BuildSmallDialogs(Scene& scene, GameObject& canvas, MenuController& menu, DailyBonusScript& daily) {
    // The const covers the struct alone: its members are references, so the cover and card can
    // still be changed through it.
    const DialogParts quit = Dialog(scene, canvas, "QuitScreen", "Leave Yewcrest?", {620, 300});
    MenuButton(scene, quit.card, "Yes_Quit", "Yes", {.position = {-120, -50}, .size = {200, 70}},
               Call(menu, &MenuController::Yes_Quit));
    MenuButton(scene, quit.card, "No_Quit", "No", {.position = {120, -50}, .size = {200, 70}},
               Call(menu, &MenuController::No_Quit))
        .isBackButton = true;
    menu.QuitScreen = &quit.cover;

    const DialogParts success = Dialog(scene, canvas, "Video_Success_Panel", "Free coins!", {620, 300});
    // The amount is fixed text here, so a change to the reward has to be repeated in this line.
    UiKit::Label(scene, success.card, "Text", "100 coins are yours.", {.position = {0, 10}, .size = {560, 60}},
                 {.fontSize = 30});
    const DialogParts fail = Dialog(scene, canvas, "Video_Fail_Panel", "No video right now", {620, 300});
    UiKit::Label(scene, fail.card, "Text", "Try again in a little while.", {.position = {0, 10}, .size = {560, 60}},
                 {.fontSize = 30});
    // Both outcomes share one handler, which receives no hint of which OK was pressed.
    for (const DialogParts* panel : {&success, &fail})
        MenuButton(scene, panel->card, "OK", "OK", {.position = {0, -80}, .size = {200, 64}},
                   Call(menu, &MenuController::OK_Video_Panel))
            .isBackButton = true;
    menu.Video_Success_Panel = &success.cover;
    menu.Video_Fail_Panel = &fail.cover;

    const DialogParts bonus = Dialog(scene, canvas, "DailyRewardPanel", "Daily Bonus", {620, 340});
    UiKit::Label(scene, bonus.card, "Text", "Come back every day for a bonus.",
                 {.position = {0, 30}, .size = {560, 60}}, {.fontSize = 28});
    // MenuButton returns a reference to the button in the scene, so its address can be kept after
    // this function ends.
    daily.RewardedVideoButton =
        &MenuButton(scene, bonus.card, "RewardedVideo_Btn", "Watch a video",
                    {.position = {-135, -90}, .size = {270, 64}}, Call(daily, &DailyBonusScript::RewardedVideo_Btn));
    MenuButton(scene, bonus.card, "Close", "Close", {.position = {150, -90}, .size = {200, 64}},
               [ref = Ref<GameObject>(&bonus.cover)] {
                   // Hides the cover directly, without going through DailyBonusScript. The Ref is
                   // to the cover, not to the local DialogParts, which is gone by the time anyone
                   // presses Close.
                   if (GameObject* b = ref.Get()) b->SetActive(false);
               })
        .isBackButton = true;
    bonus.cover.SetActive(true);  // the script hides it on its first frame
    daily.DailyRewardPanel = &bonus.cover;
}

}  // namespace

void MenuScene::Build(Scene& scene) {
    SceneKit::Child(scene, nullptr, "IO").AddComponent<IO>();
    SoundController& sound = PlayScene::BuildSound(scene);

    // The backdrop: the meadow seen from beside the archer's spot, looking down the range.
    const Environment sky = Environments::Sky(0);
    // Made from the same sky as the backdrop and kept until the shop panel is built, which takes
    // it together with the camera.
    GameObject& previewLight = ShopPanel::BuildPreviewLight(scene, sky);
    SceneKit::Child(scene, nullptr, "MenuSky").AddComponent<SkyEnvironment>().environment = sky;
    GameObject& camera =
        SceneKit::Tagged(SceneKit::Child(scene, nullptr, "Main Camera", {44, 2.2f, -7}, {4, -75, 0}), "MainCamera");
    camera.AddComponent<Camera>().fieldOfView = 60;
    GameObject& envPoint = SceneKit::Child(scene, nullptr, "Env_Point");
    // A target at the end of the range, as in the level mode.
    FrontEndScenes::BuildRangeTarget(scene);

    GameObject& controllerObject = SceneKit::Child(scene, nullptr, "MenuController");
    // The components are added first because the helpers below need references to them. Their
    // fields are filled only afterwards, so code that runs while a component is being added cannot
    // count on panels or labels being there.
    MenuController& menu = controllerObject.AddComponent<MenuController>();
    // Index 0 must agree with the one given to Environments::Sky above, or the scenery and the sky
    // would come from different environments.
    menu.main_env = Environments::Template(0);
    menu.Env_Point = &envPoint.transform();
    DailyBonusScript& daily = controllerObject.AddComponent<DailyBonusScript>();
    ShareMyApp& share = controllerObject.AddComponent<ShareMyApp>();

    Canvas& canvasComponent = UiKit::MakeCanvas(scene, "Canvas");
    GameObject& canvas = canvasComponent.gameObject();
    UiKit::MakeEventSystem(scene);
    // A common parent for the title, records and buttons of the main screen, so that hiding this
    // one object clears them together; the shop relies on that below.
    GameObject& main = UiKit::Stretch(scene, canvas, "MainMenu").gameObject();
    BuildMainButtons(scene, main, menu, daily, share);

    // The loading screen lies over everything, on its own canvas.
    GameObject& loadingCanvas = UiKit::MakeCanvas(scene, "LoadingCanvas", kLoadingCanvasOrder).gameObject();
    GameObject& loading =
        UiKit::FullPanel(scene, loadingCanvas, "Loading_Screen", {0.06f, 0.08f, 0.07f, 1}).gameObject();
    UiKit::Label(scene, loading, "Text", "Loading...", {.position = {0, 40}, .size = {600, 80}},
                 {.fontSize = 48, .color = kGold, .bold = true});
    // The track is 4 units wider and taller than the bar at the same position, so it stays visible
    // around it, and it is created first so that the bar draws on top.
    UiKit::Panel(scene, loading, "BarBack", {.position = {0, -40}, .size = {604, 28}}, {0.2f, 0.2f, 0.22f, 1});
    Image& bar =
        UiKit::Panel(scene, loading, "Loading_Bar", {.position = {0, -40}, .size = {600, 24}}, UiKit::kButtonColor);
    // In this mode the fill amount decides how much of the picture is drawn, while its rectangle
    // stays the same: 0.25 would show 150 of the 600 units. It starts at 0, an empty bar.
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    loading.SetActive(false);
    // The same object that BuildLevelPanel hands to the level script, so either of them can bring
    // it up.
    menu.Loading_Screen = &loading;

    BuildLevelPanel(scene, canvas, menu, loading, bar);
    ShopScript& shop = ShopPanel::Build(scene, canvas, camera, previewLight, menu);
    menu.Panel_Shop = &shop.gameObject();
    // While the shop is up the menu's own buttons step aside, so the shop's previews have the view.
    shop.gameObject().AddComponent<LinkedParts>().hidden.emplace_back(&main);
    BuildProfile(scene, canvas, menu);
    BuildSettings(scene, canvas, menu, sound);
    BuildSmallDialogs(scene, canvas, menu, daily);
    SpokenMenus& spoken = controllerObject.AddComponent<SpokenMenus>();
    // Must come after the builders, since these fields are filled by them; one still empty here
    // would be skipped without notice. A new panel has to be named in this list to be included.
    // Its title is looked up once, now, and may be null.
    for (const Ref<GameObject>& panel : {menu.Panel_Levels, menu.Panel_Shop, menu.ProfileScreen, menu.panelSettings,
                                         menu.QuitScreen, menu.Video_Success_Panel, menu.Video_Fail_Panel})
        if (GameObject* p = panel.Get()) spoken.panels.push_back({panel, TitleOf(*p)});
    // The overlays in front of the adverts the menu asks for; their canvases are the requests.
    AdOverlays::BuildInterstitial(scene);
    AdOverlays::BuildReward(scene);
}

}  // namespace yc
