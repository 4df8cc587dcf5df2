// Every mode's HUD and panels laid out on the screens players have (16:9, 4:3, 21:9 and a small
// 640x360 window): no two texts a player can see overlap, none runs off the screen, and none is drawn
// under 12 pixels. A text's box is where its glyphs are drawn, measured with the real font, so a label
// that runs over its rectangle counts with all of its width; a text under an opaque picture drawn after it
// (a panel's card) is not seen. The moving texts are caught where they stop: the pop-ups that fly to a
// label, the ring badge over a close-up of the face; in play nothing is under a bottom banner, and the
// caption of spoken lines keeps off the face and the bow.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"
#include "game/match/GameController.h"
#include "game/scenes/ArcadeScene.h"
#include "game/shooting/Shooter.h"
#include "tests/support/DrawnText.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc::test {
namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{1280, 720}, {800, 600}, {1024, 768}, {2560, 1080}, {640, 360}};

struct Drawn {
    const Text* text;
    Rect box;  // screen pixels, y up
    std::size_t order;
    float sizePx;  // the font's size on screen; for a best-fit label the least it may shrink to
};

// How many screen pixels a canvas unit of the text's own rectangle takes.
float DrawnScale(const Text& text, float canvasScale) {
    const RectTransform& rect = text.rectTransform();
    const std::array<Vector2, 4> corners = rect.GetScreenCorners();
    const float local = rect.rect().height;
    return local > 0 ? glm::length(corners[1] - corners[0]) / local : canvasScale;
}

bool Covers(const Rect& over, const Rect& under) {
    return over.x <= under.x && over.y <= under.y && over.xMax() >= under.xMax() && over.yMax() >= under.yMax();
}

// The texts a player sees, in drawing order.
std::vector<Drawn> VisibleTexts(FontLibrary& fonts) {
    std::vector<Canvas*> canvases;
    Canvas::GetRootCanvasesInDrawOrder(canvases);
    std::vector<Drawn> texts;
    std::vector<std::pair<Rect, std::size_t>> opaque;
    std::size_t order = 0;
    for (Canvas* canvas : canvases) {
        std::vector<Graphic*> graphics;
        canvas->CollectGraphics(graphics);
        for (Graphic* graphic : graphics) {
            ++order;
            if (graphic->color.a <= 0) continue;
            if (auto* image = dynamic_cast<Image*>(graphic)) {
                if (image->color.a >= 0.95f && !image->sprite)
                    opaque.emplace_back(image->rectTransform().GetScreenRect(), order);
            } else if (auto* text = dynamic_cast<Text*>(graphic); text && !text->text.empty()) {
                const float scale = DrawnScale(*text, canvas->scaleFactor());
                if (scale < 0.05f) continue;  // a pop-up at rest is drawn at scale zero
                const Rect box = GlyphBox(*text, fonts, canvas->scaleFactor());
                const int size = text->bestFit ? text->resizeTextMinSize : text->fontSize;
                if (!box.Empty()) texts.push_back({text, box, order, static_cast<float>(size) * scale});
            }
        }
    }
    std::erase_if(texts, [&](const Drawn& d) {
        return std::any_of(opaque.begin(), opaque.end(),
                           [&](const auto& o) { return o.second > d.order && Covers(o.first, d.box); });
    });
    return texts;
}

// Pop-ups fly over the scene for a moment: they are checked against the HUD, not against each other.
bool IsPopUp(const Text& text) { return text.gameObject().name().rfind("pop_", 0) == 0; }

std::string Show(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// The screen box of a world-space box seen by the main camera (its eight corners projected).
Rect ScreenBox(const Vector3& centre, const Vector3& half) {
    const Camera* camera = Camera::main();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner =
            centre + Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const Vector3 p = camera->WorldToScreenPoint(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Mode {
    const char* name;
    std::function<PlayScene::Parts(Scene&, const PlaySceneLayout&)> build;
    int level = 0;
};

class HudLayoutTest : public MatchSceneFixture {
protected:
    void SetUp() override {
        MatchSceneFixture::SetUp();
        // As long a name as the profile takes; it shows on the HUD and on the success panel.
        PlayerPrefs::SetString(PrefKeys::kPlayerName, "Robin Fletcher-Longbow");
    }

    void Load(const Mode& mode, ScreenSize screen) {
        Screen::SetSize(screen.width, screen.height);
        GameManager::Instance().Selected_Level = mode.level;
        sceneBuilder = mode.build;
        LoadMatch(/*skipHelp=*/false);
        StepFrames(1);
    }

    // inFlight names a pop-up still on its way to its label, which crosses whatever lies between.
    void ExpectNoOverlaps(const std::string& state, std::string_view inFlight = {}) {
        // The advert overlay that an ending or a pause asks for is a screen of its own.
        if (FakeLoadingInterstitial* overlay = FakeLoadingInterstitial::instance.Get())
            SetActive(overlay->FakeLoadingCanvas, false);
        StepFrames(1);
        SCOPED_TRACE(state);
        std::vector<Drawn> texts = VisibleTexts(fonts);
        EXPECT_GE(texts.size(), 4u) << "a screen with hardly any text to see";
        std::erase_if(texts, [&](const Drawn& d) { return d.text->gameObject().name() == inFlight; });
        const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Drawn& a = texts[i];
            EXPECT_TRUE(Covers(screen, a.box))
                << PathOf(a.text->gameObject()) << " \"" << a.text->text << "\" runs off the screen";
            EXPECT_GE(a.sizePx, kSmallestGlyphPx - 0.01f)
                << PathOf(a.text->gameObject()) << " \"" << a.text->text << "\" is drawn " << a.sizePx << " px tall";
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Drawn& b = texts[j];
                if (IsPopUp(*a.text) && IsPopUp(*b.text)) continue;
                const Rect both = a.box.Intersect(b.box);
                EXPECT_TRUE(both.Empty()) << PathOf(a.text->gameObject()) << " \"" << a.text->text << "\" and "
                                          << PathOf(b.text->gameObject()) << " \"" << b.text->text << "\" overlap by "
                                          << both.width << " x " << both.height << " px";
            }
        }
    }

    // Plays: the HUD up with figures as wide as a long match makes them, a spoken line captioned and
    // the hint after a shot showing.
    void StartPlayWithWideFigures() {
        GameController& match = *GameController::data.Get();
        match.StartPlay();
        SetActive(match.startPanel, false);
        StepFrames(1);
        std::vector<GameObject*> roots;
        World::Get().activeScene().GetRootGameObjects(roots);
        std::vector<Text*> all;
        for (GameObject* root : roots) root->GetComponentsInChildren<Text>(all);
        for (Text* text : all) {
            if (!text->gameObject().activeInHierarchy() || text->text.empty() || IsPopUp(*text)) continue;
            const bool figure = std::all_of(text->text.begin(), text->text.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ' ' || c == 'M' || c == '-';
            });
            if (figure) text->text = text->text.find('.') != std::string::npos ? "888.8 M" : "888";
        }
        if (Transform* caption = Canvas().Find("GameUI/CaptionPanel")) {
            caption->gameObject().SetActive(true);
            caption->Find("CaptionText")->gameObject().GetComponent<Text>()->text =
                "Every hit moves you back, 30 centimetres for each point.";
        }
        if (Shooter* shooter = Shooter::shooterr.Get()) {
            SetActive(shooter->Stop_Play_Image, true);
            SetActive(shooter->HandImage, true);
        }
    }

    // The combo pop-up ends its flight on the score label: the digits are drawn over it, so it never
    // hides them.
    void ExpectScoreDrawnOverTheComboPopUp() {
        const Transform* score = Canvas().Find("GameUI/scoreTxt");
        const Transform* combo = Canvas().Find("GameUI/pop_t_comboScore");
        if (!score || !combo) return;
        std::vector<Graphic*> drawn;
        GameObject::Find("Canvas")->GetComponent<yc::Canvas>()->CollectGraphics(drawn);
        const auto at = [&](const Transform* t) {
            return std::find(drawn.begin(), drawn.end(), t->gameObject().GetComponent<Text>()) - drawn.begin();
        };
        EXPECT_LT(at(combo), at(score));
    }

    // A run of hits that fills the five sectors (where the mode has them), so every pop-up that flies to a
    // label takes off; the last lands in the gold seen from where the chase camera ends, close to the face,
    // so the ring badge is pushed up against the top row.
    void LandARunInTheFace() {
        for (int ring : {2, 4, 6, 8}) {
            Land(ring);
            NextArrow();
        }
        Shooter* shooter = Shooter::shooterr.Get();
        GameObject* arrow = shooter ? shooter->currentArrow.Get() : nullptr;
        const GameObject* face = GameObject::Find("target");
        Camera* camera = Camera::main();
        ASSERT_TRUE(arrow && face && camera);
        // The arrow points along -x at the face, its tip half a unit ahead of its middle.
        const Vector3 middle = face->transform().position() + Vector3(0.5f, 0, 0);
        arrow->transform().SetPosition(middle);
        camera->transform().SetParent(nullptr, true);
        camera->transform().SetPosition(middle + Vector3(2.5f, 0.5f, 0));
        Land(10);
    }

    // The pop-up is on screen, at full size or near it, where the check above measured it.
    void ExpectPopUpShown(const char* name) {
        const std::vector<Drawn> texts = VisibleTexts(fonts);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const Drawn& d) {
                                    return d.text->gameObject().name() == name &&
                                           DrawnScale(*d.text, 1) > 0.5f * Screen::height() / 720.0f;
                                }))
            << name << " is not showing";
    }

    // The band a standard bottom banner (320 x 50) takes in play covers no text.
    void ExpectNothingUnderABottomBanner(const std::string& state) {
        SCOPED_TRACE(state);
        const Rect banner = HouseAdLayer::BannerRect(320, 50, AdPosition::Bottom);
        const Rect band{banner.x, 0, banner.width, banner.height};  // y up
        for (const Drawn& d : VisibleTexts(fonts))
            EXPECT_TRUE(d.box.Intersect(band).Empty())
                << PathOf(d.text->gameObject()) << " \"" << d.text->text << "\" is under a bottom banner";
    }

    // The caption's box, seen in the first-person view at rest and in the side view, keeps off the face and
    // the bow.
    void ExpectCaptionClearOfTheFaceAndBow() {
        const Transform* panel = Canvas().Find("GameUI/CaptionPanel");
        const GameObject* face = GameObject::Find("target");
        const Shooter* shooter = Shooter::shooterr.Get();
        const GameObject* bow = shooter ? shooter->Bow.Get() : nullptr;
        ASSERT_TRUE(panel && face && bow);
        const Rect caption = panel->gameObject().GetComponent<RectTransform>()->GetScreenRect();
        GameController& match = *GameController::data.Get();
        for (const bool sideView : {false, true}) {
            SCOPED_TRACE(sideView ? "side view" : "first-person view");
            if (sideView != !match.fpvMode) match.SwitchViewMode();
            StepFrames(2);
            const float r = layout.targetRadius;
            const Rect target = ScreenBox(face->transform().position(), {0.1f, r, r});
            // The bow stands about a unit and a half above and below its grip.
            const Rect drawn = ScreenBox(bow->transform().position(), {0.3f, 1.5f, 0.3f});
            EXPECT_TRUE(caption.Intersect(target).Empty())
                << "the caption " << Show(caption) << " covers the face " << Show(target);
            EXPECT_TRUE(caption.Intersect(drawn).Empty())
                << "the caption " << Show(caption) << " covers the bow " << Show(drawn);
        }
        if (!match.fpvMode) match.SwitchViewMode();
    }

    static Transform& Canvas() { return GameObject::Find("Canvas")->transform(); }

    FontLibrary fonts;
};

const Mode kModes[] = {
    {"level", [](Scene& s, const PlaySceneLayout& l) { return ArcadeScene::Build(s, l).play; }, 25},
    {"time attack", [](Scene& s, const PlaySceneLayout& l) { return TimeAttackScene::Build(s, l).play; }},
    {"distance", [](Scene& s, const PlaySceneLayout& l) { return DistanceScene::Build(s, l).play; }},
    {"two players", [](Scene& s, const PlaySceneLayout& l) { return TwoPlayerScene::Build(s, l).play; }},
};

TEST_F(HudLayoutTest, NoTwoTextsOverlapOnAnyScreenInAnyMode) {
    ASSERT_TRUE(fonts.HasFace(FontStyle::Normal) && fonts.HasFace(FontStyle::Bold)) << "DejaVu Sans is needed";
    for (const Mode& mode : kModes)
        for (const ScreenSize screen : kScreens) {
            std::ostringstream where;
            where << mode.name << " at " << screen.width << "x" << screen.height;
            SCOPED_TRACE(where.str());
            Load(mode, screen);
            ExpectNoOverlaps("start panel");
            StartPlayWithWideFigures();
            ExpectNoOverlaps("in play");
            ExpectNothingUnderABottomBanner("in play");
            ExpectScoreDrawnOverTheComboPopUp();
            ExpectCaptionClearOfTheFaceAndBow();
            LandARunInTheFace();
            // The combo pop-up comes to rest 1.5 s after the hit, the arrows gained half a second later.
            const std::string_view modeName = mode.name;
            const bool sectors = modeName == "level" || modeName == "two players";
            StepGameSeconds(1.5f);
            ExpectNoOverlaps("the combo pop-up landed", "pop_t_arrow");
            if (modeName != "distance") ExpectPopUpShown("pop_t_comboScore");
            StepGameSeconds(0.5f);
            ExpectNoOverlaps("the arrows pop-up landed");
            if (sectors) ExpectPopUpShown("pop_t_arrow");
            ExpectNothingUnderABottomBanner("after a run of hits");
            GameController& match = *GameController::data.Get();
            match.TogglePause();
            ExpectNoOverlaps("paused");
            match.TogglePause();
            if (std::string_view(mode.name) == "level") {
                match.Level_Fail();
                ExpectNoOverlaps("failed");
                match.Level_Complete();
                ExpectNoOverlaps("won");
            } else {
                match.Complete();
                ExpectNoOverlaps("complete");
            }
            if (Transform* result = Canvas().Find("Panel_Game_Complete")) {
                SetActive(match.PanelComplete, false);
                result->gameObject().SetActive(true);
                for (const char* name :
                     {"Winner_Name_text", "Good_Job_Text", "player1_name_score", "player2_name_score"})
                    result->Find(name)->gameObject().GetComponent<Text>()->text = "Robin Fletcher-Longbow";
                ExpectNoOverlaps("two-player result");
            }
        }
}

}  // namespace
}  // namespace yc::test
