// The shop in a real window under Xvfb, checked by its pixels at three screen sizes: everything on
// screen, a picture of its own item on every card, and the turning lit preview of the details panel. The
// way to each screen is taken headless on the real buttons; where to look comes from the panel's own
// rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/models/EquipmentPictures.h"
#include "game/data/ShopScript.h"
#include "tests/e2e/Pixels.h"
#include "tests/e2e/WindowShot.h"
#include "tests/support/MenuFixture.h"

namespace yc::test {
namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {800, 600}, {640, 360}};

constexpr const char* kItems = "Canvas/Panel_Shop/ShopItems/";

bool Near(Color c, Color want) {
    return std::abs(c.r - want.r) < 0.04f && std::abs(c.g - want.g) < 0.04f && std::abs(c.b - want.b) < 0.04f;
}
bool PictureBackground(Color c) { return Near(c, EquipmentPictures::kBackground); }
bool Gold(Color c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.6f && c.r > c.b + 0.3f; }
bool ButtonGold(Color c) { return c.r > 0.75f && c.g > 0.5f && c.g < 0.72f && c.b < 0.35f; }
bool PanelDark(Color c) { return c.r < 0.25f && c.g < 0.25f && c.b < 0.28f; }

// The mean difference of two regions' colours of the same size, 0 (the same) to 3.
float Difference(const Bitmap& a, Box in, const Bitmap& b, Box other) {
    double sum = 0;
    const int w = std::min(in.x1 - in.x0, other.x1 - other.x0), h = std::min(in.y1 - in.y0, other.y1 - other.y0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color p = a.Pixel(in.x0 + x, in.y0 + y).ToColor();
            const Color q = b.Pixel(other.x0 + x, other.y0 + y).ToColor();
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return static_cast<float>(sum / (w * h));
}

int Area(Box b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }

class ShopScreenshots : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        const char* out = std::getenv("YEWCREST_E2E_OUT");
        folder = out ? out : data->path().string();
    }

    void OpenShop(Size size) {
        Screen::SetSize(size.width, size.height);
        Open(1);
        Click("Canvas/MainMenu/Shop_Btn");
        StepFrames(1);
    }

    std::optional<Bitmap> Shoot(const std::string& name, Size size, int frames = 3) {
        return e2e::WindowShot(
            folder + "/" + name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png",
            size.width, size.height, frames);
    }

    // Where an object's rectangle is on the screen, in the picture's pixels (from the top left).
    static Box BoxOf(const std::string& path, Size size) {
        const GameObject* object = At(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {0, 0, 1, 1};
        const Rect r = object->GetComponent<RectTransform>()->GetScreenRect();
        return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(size.height - r.yMax())),
                static_cast<int>(std::lround(r.xMax())), static_cast<int>(std::lround(size.height - r.y))};
    }
    static bool OnScreen(Box b, Size size) {
        return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= size.width && b.y1 <= size.height && b.x1 > b.x0 && b.y1 > b.y0;
    }
    static std::string Picture(const char* kind, int item) {
        const std::string n = std::to_string(item);
        return kItems + std::string(kind) + "Card" + n + "/" + kind + n + "/Picture/Image";
    }

    std::string folder;
};

TEST_F(ShopScreenshots, TheTitleCloseAndBothRowsAreOnScreenAtEverySize) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        OpenShop(size);
        const auto shot = Shoot("shop", size);
        ASSERT_TRUE(shot);
        const Box title = BoxOf("Canvas/Panel_Shop/ShopBar/Title", size);
        const Box close = BoxOf("Canvas/Panel_Shop/ShopBar/Close", size);
        ASSERT_TRUE(OnScreen(title, size) && OnScreen(close, size));
        // The "S" of "Shop" leads the title: its left part holds gold ink, not the screen's edge.
        const Box firstLetter{title.x0, title.y0, title.x0 + (title.x1 - title.x0) / 6, title.y1};
        EXPECT_GT(Count(*shot, firstLetter, Gold), Area(firstLetter) / 10) << "the title's first letter";
        EXPECT_GT(Count(*shot, close, ButtonGold), Area(close) / 2) << "the Close button";
        // The first and the last card of each row, with the frame of its picture.
        for (const char* kind : {"Bow", "Arrow"}) {
            const int last =
                ShopScript::CountOf(std::string(kind) == "Bow" ? ShopScript::Kind::Bow : ShopScript::Kind::Arrow);
            for (int item : {1, last}) {
                SCOPED_TRACE(testing::Message() << kind << item);
                const std::string card = kItems + std::string(kind) + "Card" + std::to_string(item);
                const Box picture = BoxOf(Picture(kind, item), size), specs = BoxOf(card + "/Specs", size);
                ASSERT_TRUE(OnScreen(BoxOf(card, size), size));
                EXPECT_GT(Count(*shot, picture, PictureBackground), Area(picture) / 3) << "its picture";
                EXPECT_GT(Count(*shot, specs, ButtonGold), Area(specs) / 2) << "its Specs button";
            }
        }
    }
}

TEST_F(ShopScreenshots, EveryCardShowsAPictureOfItsOwnItem) {
    const Size size = kSizes[0];
    OpenShop(size);
    const auto shot = Shoot("shop_pictures", size);
    ASSERT_TRUE(shot);
    std::vector<std::pair<std::string, Box>> pictures;
    for (const char* kind : {"Bow", "Arrow"}) {
        const int count =
            ShopScript::CountOf(std::string(kind) == "Bow" ? ShopScript::Kind::Bow : ShopScript::Kind::Arrow);
        for (int item = 1; item <= count; ++item) {
            const Box box = BoxOf(Picture(kind, item), size);
            pictures.emplace_back(kind + std::to_string(item), box);
            // The model fills part of its frame, and the rest is the frame's own colour.
            const int drawn = Area(box) - Count(*shot, box, PictureBackground);
            EXPECT_GT(drawn, Area(box) / 30) << kind << item << " shows no model";
            EXPECT_LT(drawn, Area(box) * 2 / 3) << kind << item << " is not a picture on its background";
        }
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(Difference(*shot, pictures[i].second, *shot, pictures[j].second), 0.02f)
                << pictures[i].first << " and " << pictures[j].first << " look the same";
}

TEST_F(ShopScreenshots, TheDetailsPanelShowsATurningLitPreviewBesideItsCard) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        OpenShop(size);
        Click("Canvas/Panel_Shop/ShopItems/BowCard3/Specs");
        StepFrames(1);
        const auto first = Shoot("shop_preview", size);
        StepFrames(20);  // the model turns
        const auto later = Shoot("shop_preview_turned", size);
        ASSERT_TRUE(first && later);
        const Box card = BoxOf("Canvas/Panel_Shop/PanelBowspecs/Card", size);
        ASSERT_TRUE(OnScreen(card, size));
        const Box right{card.x1 + 4, 0, size.width, size.height};
        EXPECT_GT(Count(*first, card, PanelDark), Area(card) * 3 / 4) << "the details card";
        EXPECT_LT(Difference(*first, card, *later, card), 0.01f) << "the card stands still";
        EXPECT_GT(Difference(*first, right, *later, right), 0.002f) << "the model turns";
        // Bow 3's green limbs and brass riser, lit, against the meadow, right of the card.
        const auto green = [](Color c) { return c.g > c.r + 0.08f && c.g > c.b + 0.05f && c.g < 0.45f; };
        const auto brass = [](Color c) { return c.r > 0.55f && c.g > 0.4f && c.b < 0.3f && c.r > c.g; };
        EXPECT_GT(Count(*first, right, brass), 20);
        EXPECT_GT(Count(*first, right, green) + Count(*later, right, green), 40);
        // The tall bow whole on the screen: its brass tips clear of the top and bottom edges.
        for (const Box edge :
             {Box{right.x0, 0, size.width, 3}, Box{right.x0, size.height - 3, size.width, size.height}})
            EXPECT_EQ(Count(*first, edge, brass) + Count(*later, edge, brass), 0) << "the model is cut off";
    }
}

}  // namespace
}  // namespace yc::test
