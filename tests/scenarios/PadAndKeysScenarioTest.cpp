// A first run with no pointer at all, headless: the keyboard alone, then a gamepad alone, from the splash
// through the level panel, the shop's equip and level 1 played to a win; with spoken menus on, every
// focus move is heard.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/TextToSpeech.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"
#include "game/match/ControllerArcade.h"
#include "game/match/GameController.h"
#include "game/scenes/ArcadeScene.h"
#include "tests/support/MenuFixture.h"
#include "tests/support/VirtualGamepad.h"

namespace yc {
namespace {

enum class Hand { Keys, Pad };

class PadAndKeysScenario : public test::MenuFixture, public ::testing::WithParamInterface<Hand> {
protected:
    // One frame of the pad's pointer at full push moves it this far.
    static constexpr float kStep = FocusNavigator::kPointerSpeed / 60.0f;

    void SetUp() override {
        MenuFixture::SetUp();
        // The pad is SDL's virtual joystick, read by the engine as a real one; without it, its events.
        if (pad()) virtualPad = std::make_unique<test::VirtualGamepad>();
        if (virtualPad && !virtualPad->attached()) virtualPad.reset();
        sceneBuilder = [](Scene& scene, const PlaySceneLayout& l) { return ArcadeScene::Build(scene, l).play; };
    }
    bool pad() const { return GetParam() == Hand::Pad; }
    std::unique_ptr<test::VirtualGamepad> virtualPad;

    void Tap(std::string_view key) {
        StepFrame([key] { Input::FeedKey(key, true); });
        StepFrame([key] { Input::FeedKey(key, false); });
    }
    void PadButton(GamepadButton b, bool down) {
        if (virtualPad)
            virtualPad->Set(b, down);
        else
            Gamepad::Feed({.kind = down ? GamepadEvent::Kind::ButtonDown : GamepadEvent::Kind::ButtonUp, .button = b});
    }
    void PadAxis(GamepadAxis a, float v) {
        if (virtualPad)
            virtualPad->Set(a, v);
        else
            Gamepad::Feed({.kind = GamepadEvent::Kind::Axis, .axis = a, .value = v});
    }
    // One frame whose input is set by `set`; the virtual pad's changes are read in its input step.
    void PadFrame(const std::function<void()>& set) {
        StepFrame([&] {
            set();
            if (virtualPad) virtualPad->Feed();
        });
    }
    void Tap(GamepadButton b) {
        PadFrame([&] { PadButton(b, true); });
        PadFrame([&] { PadButton(b, false); });
    }
    static bool SuccessShown() {
        const GameController* match = GameController::data.Get();
        const GameObject* panel = match ? match->Panel_Success.Get() : nullptr;
        return panel && panel->activeInHierarchy();
    }
    void Submit() { pad() ? Tap(GamepadButton::A) : Tap("return"); }
    void Back() { pad() ? Tap(GamepadButton::B) : Tap("escape"); }

    static GameObject* Focused() {
        EventSystem* events = EventSystem::current();
        return events ? events->currentSelectedGameObject() : nullptr;
    }
    static Vector2 CentreOf(const GameObject& go) { return go.GetComponent<RectTransform>()->GetScreenRect().center(); }

    // Moves the focus onto the object as a player would: Tab along the screen, or the d-pad towards it.
    void FocusOn(std::string_view path) {
        GameObject* target = At(path);
        ASSERT_NE(target, nullptr) << "nothing active at " << path;
        for (int i = 0; i < 40 && Focused() != target; ++i) {
            if (!pad()) {
                Tap("tab");
                continue;
            }
            GameObject* from = Focused();
            if (!from || !FocusNavigator::IsOnScreen(*from->GetComponent<Selectable>())) {
                Tap(GamepadButton::DpadDown);  // the first step only finds the first widget
                continue;
            }
            const Vector2 d = CentreOf(*target) - CentreOf(*from);
            const GamepadButton across = d.x > 0 ? GamepadButton::DpadRight : GamepadButton::DpadLeft;
            const GamepadButton along = d.y > 0 ? GamepadButton::DpadUp : GamepadButton::DpadDown;
            const bool mostlyAcross = std::abs(d.x) > std::abs(d.y);
            Tap(mostlyAcross ? across : along);
            if (Focused() == from && std::abs(mostlyAcross ? d.y : d.x) > 1) Tap(mostlyAcross ? along : across);
        }
        ASSERT_EQ(Focused(), target) << "the focus never reached " << path;
    }
    void Choose(std::string_view path) {
        FocusOn(path);
        if (!HasFatalFailure()) Submit();
    }

    // Press at the centre, push right then down or up for whole frames, let go: as from the keys.
    void Shoot(int framesRight, int framesUp) {
        const auto hold = [this](bool down) {
            if (pad())
                PadButton(GamepadButton::A, down);
            else
                Input::FeedKey("space", down);
        };
        const auto push = [this](bool horizontal, float amount) {
            if (pad()) {
                // The stick's y grows downwards.
                PadAxis(horizontal ? GamepadAxis::RightX : GamepadAxis::RightY, horizontal ? amount : -amount);
                return;
            }
            const char* keys[2] = {horizontal ? "left" : "down", horizontal ? "right" : "up"};
            Input::FeedKey(keys[0], amount < 0);
            Input::FeedKey(keys[1], amount > 0);
        };
        PadFrame([&] { hold(true); });
        PadFrame([&] { push(true, 1); });
        StepFrames(framesRight - 1);
        PadFrame([&] {
            push(true, 0);
            push(false, framesUp < 0 ? -1.0f : 1.0f);
        });
        StepFrames(std::abs(framesUp) - 1);
        PadFrame([&] { push(false, 0); });
        PadFrame([&] { hold(false); });
    }

    // The aiming helper on the lattice the keys can reach: whole frames of push. The shot lands in the
    // middle of the ten ring, as near as whole frames get it.
    int FramesUpForTheCentre(int framesRight) {
        GameManager::Instance().Selected_Level = 1;
        PlayerPrefs::SetInt(PrefKeys::kArcadeSkipHelp, 1);
        layout.bowPosition.x = ControllerArcade::FindLevel(1)->bowX;
        const float wanted = layout.targetPosition.y + RingHeight(10);
        const float right = kStep * static_cast<float>(framesRight);
        int lo = -42, hi = 12;  // the crossing height falls as the frames up grow
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            (CrossingHeight({right, kStep * static_cast<float>(mid)}) > wanted ? lo : hi) = mid;
        }
        const float atLo = std::abs(CrossingHeight({right, kStep * static_cast<float>(lo)}) - wanted);
        const float atHi = std::abs(CrossingHeight({right, kStep * static_cast<float>(hi)}) - wanted);
        return atLo < atHi ? lo : hi;
    }
};

TEST_P(PadAndKeysScenario, AFirstRunFromTheSplashToALevelWonWithoutThePointer) {
    constexpr int kFramesRight = 24;
    const int framesUp = FramesUpForTheCentre(kFramesRight);
    SceneManager::LoadScene(0);  // leave the aiming trials' scene before the store is wiped
    StepFrames(1);
    PlayerPrefs::DeleteAll();  // a fresh install: nothing equipped
    Open(0);
    ASSERT_TRUE(RunUntilScene(1, 240)) << "the splash hands over to the menu";
    StepFrames(1);

    Choose("Canvas/MainMenu/Story_Mode_Btn");
    ASSERT_NE(At("Canvas/Panel_Levels"), nullptr);
    Choose("Canvas/Panel_Levels/Level1");
    ASSERT_TRUE(RunUntilScene(4, 10));
    StepFrames(1);

    // Nothing equipped: the arrow's panel, and its Shop button opens the menu on the shop.
    Choose("EquipmentCanvas/Arrow_Error_Panel/Shop");
    ASSERT_TRUE(RunUntilScene(1, 3));
    StepFrames(1);
    ASSERT_NE(At("Canvas/Panel_Shop"), nullptr);
    for (const char* kind : {"Bow", "Arrow"}) {
        Choose(std::string("Canvas/Panel_Shop/ShopItems/") + kind + "Card1/Use" + kind + "1");
        ASSERT_NE(At("Canvas/Panel_Shop/EquipInfoPanel"), nullptr);
        Back();  // the info's OK
        EXPECT_EQ(At("Canvas/Panel_Shop/EquipInfoPanel"), nullptr);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("UseBow"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UseArrow"), 1);
    Back();  // the shop's Close, back to the match
    EXPECT_EQ(Application::quitRequested(), false);
    ASSERT_TRUE(RunUntilScene(4, 200)) << "closing the shop returns to the match after 2 s";
    StepFrames(1);

    StepGameSeconds(2.1f);
    Choose("Canvas/PanelStart/Play_Button");
    ASSERT_TRUE(GameController::data->isPlaying);
    if (GameController::data->fpvMode) {
        if (pad())
            Tap(GamepadButton::Y);
        else
            Choose("Canvas/GameUI/ViewButton");
    }
    ASSERT_FALSE(GameController::data->fpvMode) << "the side view, as the aim was found in";

    for (int arrow = 0; arrow < 5 && !SuccessShown(); ++arrow) {
        Shoot(kFramesRight, framesUp);
        StepGameSeconds(1.5f);
    }
    StepGameSeconds(3.5f);
    EXPECT_TRUE(SuccessShown()) << "level 1 won with the " << (pad() ? "pad" : "keys") << " alone";
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 1);
}

TEST_P(PadAndKeysScenario, WithSpokenMenusOnTheFocusIsSaidAndPanelsSayTheirTitle) {
    TextToSpeech& speech = TextToSpeech::Get();
    if (!speech.IsAvailable()) GTEST_SKIP() << "no espeak-ng data on this machine";
    PlayerPrefs::SetInt(PrefKeys::kSpokenMenus, 1);
    Open(1);
    StepFrames(2);
    // Runs frames until the speech reached the audio. Synthesis takes well under a second; the bound
    // only keeps a broken worker from hanging the test.
    const auto heard = [&](const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto& said = speech.RecentUtterances();
            if (!said.empty() && said.back().text == text) return true;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto& said = speech.RecentUtterances();
        ADD_FAILURE() << "never heard '" << text << "'; last: '" << (said.empty() ? "" : said.back().text) << "'";
        return false;
    };
    FocusOn("Canvas/MainMenu/Time_Mode_Btn");
    heard("Time Attack, button");
    Choose("Canvas/MainMenu/Settings_Btn");
    StepFrames(2);
    GameObject* focused = Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->name(), "sensivitySlider") << "the panel took the focus";
    const auto percentOf = [](const char* path) {
        return std::to_string(std::lround(At(path)->GetComponent<Slider>()->normalizedValue() * 100));
    };
    heard("Settings. Sensitivity, slider, " + percentOf("Canvas/panelSettings/Card/sensivitySlider") + " percent");
    FocusOn("Canvas/panelSettings/Card/musicVolumeSlider");
    heard("Music, slider, " + percentOf("Canvas/panelSettings/Card/musicVolumeSlider") + " percent");
    pad() ? Tap(GamepadButton::DpadLeft) : Tap("left");
    heard("Music, slider, " + percentOf("Canvas/panelSettings/Card/musicVolumeSlider") + " percent");
    FocusOn("Canvas/panelSettings/Card/Captions");
    heard("Captions, switch, on");  // captions are shown until switched off
    Submit();
    heard("Captions, switch, off");

    // Off, nothing more is said.
    Back();
    PlayerPrefs::SetInt(PrefKeys::kSpokenMenus, 0);
    speech.Stop();
    FocusOn("Canvas/MainMenu/Shop_Btn");
    EXPECT_FALSE(speech.IsSpeaking());
}

INSTANTIATE_TEST_SUITE_P(Hands, PadAndKeysScenario, ::testing::Values(Hand::Keys, Hand::Pad),
                         [](const auto& p) { return p.param == Hand::Pad ? "Gamepad" : "Keyboard"; });

}  // namespace
}  // namespace yc
