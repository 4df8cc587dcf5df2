// The shop laid out on the screens players have (16:9, 4:3 and a small 640x360 window), in each of its
// states: every text a player sees is at least 12 pixels tall and its glyphs, measured with the real
// font, stay inside the panel or button they sit on, and every part is on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/DrawnText.h"
#include "tests/support/MenuFixture.h"

namespace yc::test {
namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{1280, 720}, {800, 600}, {640, 360}};

// The nearest picture or panel a label is drawn on.
const Image* Backing(const Text& text) {
    for (const Transform* t = text.transform().parent(); t; t = t->parent())
        if (const Image* image = t->gameObject().GetComponent<Image>()) return image;
    return nullptr;
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

class ShopPanelTest : public MenuFixture {
protected:
    void ExpectReadableAndOnScreen(ScreenSize screen, const std::string& state) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << ", " << state);
        const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        std::vector<Graphic*> graphics;
        GameObject* shop = At("Canvas/Panel_Shop");
        ASSERT_NE(shop, nullptr);
        const float scale = shop->GetComponent<RectTransform>()->canvas()->scaleFactor();
        shop->GetComponentsInChildren<Graphic>(graphics);
        int texts = 0;
        for (const Graphic* graphic : graphics) {
            const std::string path = PathOf(graphic->gameObject());
            EXPECT_TRUE(Inside(graphic->rectTransform().GetScreenRect(), whole, 0.5f)) << path << " is off the screen";
            const auto* text = dynamic_cast<const Text*>(graphic);
            if (!text || text->text.empty()) continue;
            ++texts;
            EXPECT_GE(static_cast<float>(text->fontSize) * scale, kSmallestGlyphPx - 0.01f) << path;
            const Image* backing = Backing(*text);
            if (backing) {
                EXPECT_TRUE(Inside(GlyphBox(*text, fonts, scale), backing->rectTransform().GetScreenRect(), 1))
                    << "\"" << text->text << "\" runs over what it sits on (" << path << ")";
            }
        }
        EXPECT_GT(texts, 5);
    }

    FontLibrary fonts;
};

TEST_F(ShopPanelTest, EveryStateFitsAndReadsAtEverySize) {
    // Each state and the button that reaches it from the cards (none for the cards themselves).
    const struct {
        const char *state, *press;
    } states[] = {
        {"the cards", nullptr},
        {"a bow's details", "BowCard5/Specs"},
        {"an arrow's details", "ArrowCard3/Specs"},
        {"the equip confirmation", "BowCard1/UseBow1"},
        {"the low-coins notice", "ArrowCard5/BuyArrow5"},
    };
    for (const ScreenSize screen : kScreens) {
        for (const auto& [state, press] : states) {
            PlayerPrefs::DeleteAll();
            PlayerPrefs::SetInt("TotalCoins", 9999);  // wide, yet too few for arrow 5
            Screen::SetSize(screen.width, screen.height);
            Open(1);
            Click("Canvas/MainMenu/Shop_Btn");
            if (press) Click(std::string("Canvas/Panel_Shop/ShopItems/") + press);
            StepFrames(1);
            ExpectReadableAndOnScreen(screen, state);
        }
    }
}

}  // namespace
}  // namespace yc::test
