// The menu's screens in a real window under Xvfb at 1280x720, 800x600 and 640x360: the look of a key
// (round corners, rim, shadow, hover and press), panels that hide what is behind them, and every screen
// whole on the window with type a player can read. Each screen is reached headless on the real buttons,
// at the window's size; then the window player draws it and the picture is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/player/InputScript.h"
#include "engine/player/WindowPlayer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/ads/FakeLoadingReward.h"
#include "game/frontend/MenuController.h"
#include "game/scenes/FrontEndScenes.h"
#include "tests/e2e/Pixels.h"
#include "tests/e2e/WindowShot.h"
#include "tests/support/DrawnText.h"
#include "tests/support/MenuFixture.h"

namespace yc::test {
namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {800, 600}, {640, 360}};

float Lightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }
bool ButtonGold(Color c) { return c.r > 0.75f && c.g > 0.5f && c.g < 0.72f && c.b < 0.35f; }

// A colour that is not `want`, allowing for the 8-bit rounding of a flat fill.
std::function<bool(Color)> Unlike(Color want) {
    return [want](Color c) {
        return std::abs(c.r - want.r) > 0.012f || std::abs(c.g - want.g) > 0.012f || std::abs(c.b - want.b) > 0.012f;
    };
}

// The mean colour of a region.
Color Mean(const Bitmap& b, Box box) {
    float r = 0, g = 0, bl = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Color c = b.Pixel(x, y).ToColor();
            r += c.r, g += c.g, bl += c.b;
        }
    const float n = static_cast<float>((box.x1 - box.x0) * (box.y1 - box.y0));
    return {r / n, g / n, bl / n, 1};
}

class FrontEndScreenshots : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        const char* out = std::getenv("YEWCREST_E2E_OUT");
        folder = out ? out : data->path().string();
    }

    // The menu, laid out for a window of this size.
    void OpenMenu(Size size) {
        size_ = size;
        Screen::SetSize(size.width, size.height);
        Open(1);
    }

    std::string File(const std::string& name) const {
        return folder + "/" + name + "_" + std::to_string(size_.width) + "x" + std::to_string(size_.height) + ".png";
    }
    std::optional<Bitmap> Shoot(const std::string& name) {
        WaitOutTheAdvertOverlays();
        return e2e::WindowShot(File(name), size_.width, size_.height);
    }
    // The window's own pointer, played as a script (a window under Xvfb tells where its mouse is at start).
    std::optional<Bitmap> ShootWithPointer(const std::string& name, const std::string& script) {
        World::Get().activeScene().CreateGameObject("PinDriver").AddComponent<e2e::PinDriver>();
        WindowPlayerSettings settings;
        settings.width = size_.width;
        settings.height = size_.height;
        settings.vsync = false;
        settings.screenshotFile = File(name);
        settings.screenshotFrame = 6;
        settings.script.emplace();
        if (const Result<> parsed = settings.script->Parse(script); !parsed) {
            ADD_FAILURE() << parsed.Error();
            return std::nullopt;
        }
        if (WindowPlayer(settings).Run() != 0) return std::nullopt;
        Result<Bitmap> picture = Bitmap::LoadPng(File(name));
        if (!picture) return std::nullopt;
        return std::move(*picture);
    }

    // Opening a screen may ask for an advert; none is served here, so its overlay apologises and goes.
    void WaitOutTheAdvertOverlays() {
        for (int i = 0; i < 900; ++i) {
            const FakeLoadingInterstitial* a = FakeLoadingInterstitial::instance.Get();
            const FakeLoadingReward* b = FakeLoadingReward::instance.Get();
            const GameObject* up[] = {a ? a->FakeLoadingCanvas.Get() : nullptr,
                                      b ? b->FakeLoadingCanvas.Get() : nullptr};
            if (std::none_of(std::begin(up), std::end(up),
                             [](const GameObject* c) { return c && c->activeInHierarchy(); }))
                return;
            StepFrames(1);
        }
        FAIL() << "an advert overlay stayed up";
    }

    // Where an object is drawn, in pixels from the window's top left.
    Box BoxOf(const GameObject& object) const {
        const Rect r = object.GetComponent<RectTransform>()->GetScreenRect();
        return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(size_.height - r.yMax())),
                static_cast<int>(std::lround(r.xMax())), static_cast<int>(std::lround(size_.height - r.y))};
    }

    // What a screen must show: every drawn part under root lies on the window, every text is at least
    // 12 pixels tall, and no two of its widgets cover each other.
    void ExpectWholeAndReadable(const GameObject& root) {
        std::vector<const Selectable*> widgets;
        Visit(root.transform(), widgets);
        for (std::size_t i = 0; i < widgets.size(); ++i)
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const Box a = BoxOf(widgets[i]->gameObject()), b = BoxOf(widgets[j]->gameObject());
                EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                    << widgets[i]->gameObject().name() << " covers " << widgets[j]->gameObject().name();
            }
    }

    // A label that does not fit its box is cut or runs over its neighbours.
    void ExpectFits(const Text& text, float scale) {
        if (text.bestFit) return;  // it shrinks to fit
        TextStyle style;
        style.font = text.fontStyle;
        style.sizePx = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
        style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
        const Rect box = text.rectTransform().GetScreenRect();
        const Vector2 size = fonts.MeasureText(text.text, style, style.wrap ? box.width : 1e9f);
        EXPECT_LE(size.x, box.width + 1) << text.gameObject().name() << " \"" << text.text << "\" is too wide";
        EXPECT_LE(size.y, box.height + 1) << text.gameObject().name() << " \"" << text.text << "\" is too tall";
    }

    void Visit(const Transform& t, std::vector<const Selectable*>& widgets) {
        const GameObject& object = t.gameObject();
        if (!object.activeInHierarchy()) return;
        if (const auto* rect = object.GetComponent<RectTransform>(); rect && object.GetComponent<Graphic>()) {
            const Box b = BoxOf(object);
            const bool fullWindow = b.x0 <= 0 && b.y0 <= 0 && b.x1 >= size_.width && b.y1 >= size_.height;
            if (!fullWindow) {
                EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= size_.width && b.y1 <= size_.height)
                    << object.name() << " runs off the window: " << b.x0 << "," << b.y0 << " to " << b.x1 << ","
                    << b.y1;
            }
        }
        if (const auto* text = object.GetComponent<Text>(); text && text->color.a > 0 && !text->text.empty()) {
            const float scale = text->canvas()->scaleFactor();
            const int smallest = text->bestFit ? text->resizeTextMinSize : text->fontSize;
            EXPECT_GE(smallest * scale, kSmallestGlyphPx - 0.01f)
                << object.name() << " \"" << text->text << "\" is too small to read";
            ExpectFits(*text, scale);
        }
        if (const auto* widget = object.GetComponent<Selectable>()) widgets.push_back(widget);
        for (const Transform* child : t.children()) Visit(*child, widgets);
    }

    std::string folder;
    Size size_{1280, 720};
    FontLibrary fonts;
};

TEST_F(FrontEndScreenshots, AKeyIsRoundedRimmedAndShadowedAndAnswersHoverAndPress) {
    OpenMenu({1280, 720});
    GameObject* shop = At("Canvas/MainMenu/Shop_Btn");
    ASSERT_NE(shop, nullptr);
    const Box key = BoxOf(*shop);
    // A patch of the key's face clear of its icon and label, and the grass just under the key.
    const Box face{key.x1 - 30, key.y0 + 12, key.x1 - 14, key.y0 + 22};
    const int middleY = (key.y0 + key.y1) / 2;
    const auto rest = Shoot("key_rest");
    ASSERT_TRUE(rest);
    EXPECT_TRUE(ButtonGold(rest->Pixel(face.x0, face.y0).ToColor()));
    EXPECT_FALSE(ButtonGold(rest->Pixel(key.x0 + 1, key.y0 + 1).ToColor())) << "the corner is round";
    EXPECT_LT(Lightness(rest->Pixel(key.x0 + 1, middleY).ToColor()), 0.8f * Lightness(Mean(*rest, face)))
        << "a darker rim runs round the key";
    const Box underKey{key.x0 + 30, key.y1 + 1, key.x1 - 30, key.y1 + 3};
    const Box furtherDown{key.x0 + 30, key.y1 + 10, key.x1 - 30, key.y1 + 12};
    EXPECT_LT(Lightness(Mean(*rest, underKey)), 0.8f * Lightness(Mean(*rest, furtherDown))) << "a shadow under it";

    const std::string at = std::to_string((key.x0 + key.x1) * 0.5f / size_.width) + " " +
                           std::to_string(1.0f - static_cast<float>(middleY) / size_.height);
    const auto hovered = ShootWithPointer("key_hover", "2 move " + at + "\n");
    const auto held = ShootWithPointer("key_held", "2 move " + at + "\n3 down " + at + "\n");
    ASSERT_TRUE(hovered && held);
    EXPECT_GT(Lightness(Mean(*hovered, face)), Lightness(Mean(*rest, face)) + 0.03f) << "lighter under the pointer";
    EXPECT_LT(Lightness(Mean(*held, face)), Lightness(Mean(*rest, face)) - 0.08f) << "darker while held";
    EXPECT_GT(Lightness(Mean(*held, underKey)), Lightness(Mean(*rest, underKey)) + 0.02f)
        << "a held key sinks onto its shadow";
}

TEST_F(FrontEndScreenshots, PanelsHideTheMenuBehindThem) {
    OpenMenu({1280, 720});
    // Where "Best distance" stands on the menu, inside the settings card, clear of its rows.
    const Box behindCard = BoxOf(*At("Canvas/MainMenu/Player_Best_DistanceCaption"));
    const Box underTheCard{std::max(behindCard.x0, 930), behindCard.y0, 1010, behindCard.y1};
    Click("Canvas/MainMenu/Settings_Btn");
    const auto settings = Shoot("settings_card");
    // The level panel over the menu's Time Attack key, left of the first column of levels.
    Click("Canvas/panelSettings/Card/OK_Settings_Btn");
    const Box key = BoxOf(*At("Canvas/MainMenu/Time_Mode_Btn"));
    Click("Canvas/MainMenu/Story_Mode_Btn");
    const auto levels = Shoot("levels_panel");
    ASSERT_TRUE(settings && levels);
    const Color card = settings->Pixel(underTheCard.x0, underTheCard.y0).ToColor();
    EXPECT_EQ(Count(*settings, underTheCard, Unlike(card)), 0) << "no menu text shows through the card";
    const Box panelOverKey{key.x0 + 10, key.y0 + 8, std::min(key.x1, 270), key.y1 - 8};
    const Color panel = levels->Pixel(panelOverKey.x0, panelOverKey.y0).ToColor();
    EXPECT_EQ(Count(*levels, panelOverKey, Unlike(panel)), 0) << "no menu key shows through the level panel";
}

TEST_F(FrontEndScreenshots, TheAdvertCountDownAloneShowsOverTheLoadingScreen) {
    OpenMenu({1280, 720});
    Click("Canvas/MainMenu/Time_Mode_Btn");  // the loading screen, and the advert asked for before the match
    ASSERT_NE(At("LoadingCanvas/Loading_Screen"), nullptr);
    const auto shot = e2e::WindowShot(File("advert_over_loading"), size_.width, size_.height);
    ASSERT_TRUE(shot);
    // Right of the spinner, where "Loading..." lies under the advert's card: the card's own colour only.
    const Box band{640 + 60, 360 - 60, 640 + 150, 360 - 20};
    const Color card = shot->Pixel(band.x1 + 150, band.y0).ToColor();  // far right of any text
    EXPECT_EQ(Count(*shot, band, Unlike(card)), 0) << "no ghost of the loading screen in the advert's card";
}

TEST_F(FrontEndScreenshots, TheSplashTitleStandsInTheSkyClearOfTheTarget) {
    // Sky, and the white letters with their dark rim: anything else in the titles' boxes is the range.
    const auto range = [](Color c) {
        const bool sky = c.b > c.r + 0.05f;
        const bool grey = std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.12f;
        return !sky && !grey;
    };
    for (const Size size : kSizes) {
        SCOPED_TRACE(size.width);
        size_ = size;
        Screen::SetSize(size.width, size.height);
        LoadPlayScene([](Scene& s) { FrontEndScenes::BuildSplash(s); });
        const Box subtitle = BoxOf(*At("Canvas/Subtitle"));
        const auto shot = Shoot("splash_clear");
        ASSERT_TRUE(shot);
        EXPECT_EQ(Count(*shot, subtitle, range), 0) << "the subtitle covers the target";
    }
}

TEST_F(FrontEndScreenshots, EveryScreenIsWholeAndReadableAtEverySize) {
    struct Screenful {
        const char* name;
        const char* open;  // the menu key that opens it; null: the menu itself
        const char* root;  // what must be on the window
        const char* close;
    } screens[] = {
        {"menu", nullptr, "Canvas/MainMenu", nullptr},
        {"levels", "Canvas/MainMenu/Story_Mode_Btn", "Canvas/Panel_Levels", "Canvas/Panel_Levels/Back"},
        {"settings", "Canvas/MainMenu/Settings_Btn", "Canvas/panelSettings",
         "Canvas/panelSettings/Card/OK_Settings_Btn"},
        {"profile", "Canvas/MainMenu/Profile_Btn", "Canvas/ProfileScreen",
         "Canvas/ProfileScreen/Card/Save_Profile_Btn"},
        {"daily_bonus", "Canvas/MainMenu/DailyBonus_Btn", "Canvas/DailyRewardPanel",
         "Canvas/DailyRewardPanel/Card/Close"},
        {"quit", "Canvas/MainMenu/Quit_Btn", "Canvas/QuitScreen", "Canvas/QuitScreen/Card/No_Quit"},
    };
    PlayerPrefs::SetInt("unlocklevel", 24);  // every level open, so each tile is drawn as a key
    for (const Size size : kSizes) {
        SCOPED_TRACE(size.width);
        OpenMenu(size);
        for (const Screenful& screen : screens) {
            SCOPED_TRACE(screen.name);
            if (screen.open) Click(screen.open);
            const GameObject* root = At(screen.root);
            ASSERT_NE(root, nullptr);
            ExpectWholeAndReadable(*root);
            const auto shot = Shoot(std::string("fit_") + screen.name);
            ASSERT_TRUE(shot);
            // Every key of the screen is drawn where it is laid out.
            std::vector<Button*> keys;
            root->GetComponentsInChildren<Button>(keys);
            for (const Button* key : keys) {
                if (!key->IsInteractable()) continue;
                const Box b = BoxOf(key->gameObject());
                EXPECT_GT(Count(*shot, b, ButtonGold), (b.x1 - b.x0) * (b.y1 - b.y0) / 3) << key->gameObject().name();
            }
            if (screen.close) Click(screen.close);
        }
        // The answers to a rewarded video, which only an advert opens.
        MenuController* menu = GameObject::Find("MenuController")->GetComponent<MenuController>();
        for (const Ref<GameObject>& answer : {menu->Video_Success_Panel, menu->Video_Fail_Panel}) {
            GameObject* panel = answer.Get();
            ASSERT_NE(panel, nullptr);
            SCOPED_TRACE(panel->name());
            panel->SetActive(true);
            StepFrames(1);
            ExpectWholeAndReadable(*panel);
            panel->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace yc::test
