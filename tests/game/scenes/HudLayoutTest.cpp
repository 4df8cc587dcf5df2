// Every mode's HUD and panels laid out on the screens players have (16:9, 4:3, 21:9 and a small
// 640x360 window): no two texts a player can see overlap, and none runs off the screen. A text's box
// is where its glyphs are drawn, measured with the real font, so a label that runs over its rectangle
// counts with all of its width; a text under an opaque picture drawn after it (a panel's card) is not seen.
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
#include "engine/render/FontLibrary.h"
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
#include "tests/support/ModeSceneFixture.h"

namespace yc::test {
namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {640, 360}};

struct Drawn {
    const Text* text;
    Rect box;  // screen pixels, y up
    std::size_t order;
};

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Where the renderer draws a label's glyphs: its rectangle's box, the text measured at the drawn size
// and placed by its alignment; wrapped and truncated text is cut at the box.
Rect GlyphBox(const Text& text, FontLibrary& fonts, float canvasScale) {
    const RectTransform& rect = text.rectTransform();
    const Rect box = rect.GetScreenRect();
    // A best-fit label is drawn at the largest size that fits its box: its glyphs stay inside it.
    if (text.bestFit) return box;
    const std::array<Vector2, 4> corners = rect.GetScreenCorners();
    const float local = rect.rect().height;
    const float ownScale = local > 0 ? glm::length(corners[1] - corners[0]) / (local * canvasScale) : 1.0f;
    const float scale = canvasScale * ownScale;
    TextStyle style;
    style.font = text.fontStyle;
    style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    style.lineSpacing = text.lineSpacing;
    const float maxWidth = style.wrap ? box.width : std::numeric_limits<float>::infinity();
    style.sizePx = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    const Vector2 size = fonts.MeasureText(text.text, style, maxWidth);
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;  // 0 upper / left, 1 middle, 2 lower / right
    const float x = box.x + (box.width - size.x) * 0.5f * static_cast<float>(column);
    const float y = box.yMax() - size.y - (box.height - size.y) * 0.5f * static_cast<float>(row);
    Rect glyphs{x, y, size.x, size.y};
    if (style.wrap && text.verticalOverflow == VerticalWrapMode::Truncate) glyphs = glyphs.Intersect(box);
    return glyphs;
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
                const Rect box = GlyphBox(*text, fonts, canvas->scaleFactor());
                if (!box.Empty()) texts.push_back({text, box, order});
            }
        }
    }
    std::erase_if(texts, [&](const Drawn& d) {
        return std::any_of(opaque.begin(), opaque.end(),
                           [&](const auto& o) { return o.second > d.order && Covers(o.first, d.box); });
    });
    return texts;
}

// Pop-ups fly over the scene for a moment; the rules for them are their own.
bool IsPopUp(const Text& text) { return text.gameObject().name().rfind("pop_", 0) == 0; }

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

    void ExpectNoOverlaps(const std::string& state) {
        // The advert overlay that an ending or a pause asks for is a screen of its own.
        if (FakeLoadingInterstitial* overlay = FakeLoadingInterstitial::instance.Get())
            SetActive(overlay->FakeLoadingCanvas, false);
        StepFrames(1);
        SCOPED_TRACE(state);
        const std::vector<Drawn> texts = VisibleTexts(fonts);
        EXPECT_GE(texts.size(), 4u) << "a screen with hardly any text to see";
        const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Drawn& a = texts[i];
            EXPECT_TRUE(Covers(screen, a.box))
                << PathOf(a.text->gameObject()) << " \"" << a.text->text << "\" runs off the screen";
            if (IsPopUp(*a.text)) continue;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Drawn& b = texts[j];
                if (IsPopUp(*b.text)) continue;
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
        if (Transform* caption = Canvas().Find("SpeechCaption/CaptionPanel")) {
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
            ExpectScoreDrawnOverTheComboPopUp();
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
