// Where rectangles land on the screen: anchors, pivots, sizes, the canvas scale,
// and the Transform's scale and turn.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

// Places rectangles under a canvas and compares where they land with values worked out by hand.
// Layout is set in canvas units, and the canvas's scale factor turns those into screen pixels; the
// tests check both. GetScreenRect and GetCanvasRect are read with no frame stepped first, whereas
// a Transform's position is read only after StepFrames, once the layout has written it.
// ExpectRectNear compares position and size number by number, within a tolerance.
void ExpectRectNear(const Rect& got, const Rect& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.width, want.width, tolerance);
    EXPECT_NEAR(got.height, want.height, tolerance);
}

class RectTransformTest : public test::UIFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceRectsOnAnyScreen) {
    struct Case {
        const char* what;
        // On each axis the length is the parent's length times the anchor span, plus size. The
        // pivot lands at position, measured from the point that lies at the pivot's share of the
        // way between the two anchors.
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect (*want)(Vector2 canvas);  // in canvas units, from the canvas's bottom left
    } cases[] = {
        {"stretch",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         [](Vector2 c) {
             return Rect{0, 0, c.x, c.y};
         }},
        {"stretch with a 10 inset",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         [](Vector2 c) {
             // On a canvas 1280 wide the width is 1280 - 20 = 1260; centred on 640, it starts at
             // 640 - 630 = 10.
             return Rect{10, 10, c.x - 20, c.y - 20};
         }},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         [](Vector2) {
             return Rect{10, 20, 100, 50};
         }},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         [](Vector2 c) {
             // At 1280 by 720 the pivot, here the item's own top right, lands at (1270, 700), so
             // the rectangle starts at 1270 - 100 = 1170 and 700 - 50 = 650.
             return Rect{c.x - 110, c.y - 70, 100, 50};
         }},
        {"centred on its pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         [](Vector2 c) {
             return Rect{c.x / 2 - 100, c.y / 2 - 50, 200, 100};
         }},
        {"centre pivot at the top-left anchor",
         {0, 1},
         {0, 1},
         {.5f, .5f},
         {100, -50},
         {200, 100},
         [](Vector2 c) {
             // The pivot lands at (100, c.y - 50). Taking off half the size, 100 by 50, puts the
             // left edge at 0 and the bottom at c.y - 100.
             return Rect{0, c.y - 100, 200, 100};
         }},
        {"bar stretched along the bottom",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 5},
         {-40, 60},
         [](Vector2 c) {
             // Only x is stretched: 1280 - 40 = 1240 wide, centred on 640, starts at 20. In y the
             // anchors meet, so the size is the plain height of 60.
             return Rect{20, 5, c.x - 40, 60};
         }},
    };
    for (const Vector2 screen : {Vector2{1280, 720}, Vector2{1024, 768}}) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            RectTransform* rt = nullptr;
            BuildUI([&](Scene& s, GameObject& canvas) {
                GameObject& go = s.CreateGameObject("item");
                go.transform().SetParent(&canvas.transform(), false);
                rt = &go.AddComponent<RectTransform>();
                rt->SetAnchors(c.anchorMin, c.anchorMax);
                rt->pivot = c.pivot;
                rt->anchoredPosition = c.position;
                rt->sizeDelta = c.size;
            });
            const float scale = canvasObject->GetComponent<Canvas>()->scaleFactor();
            // Pixels divided by the scale give canvas units: 1024x768 at 0.8 is a canvas of 1280
            // by 960.
            const Rect want = c.want(screen / scale);
            ExpectRectNear(rt->GetCanvasRect(), want);
            ExpectRectNear(rt->GetScreenRect(),
                           {want.x * scale, want.y * scale, want.width * scale, want.height * scale});
            EXPECT_NEAR(rt->rect().width, want.width, 1e-3f);
            // For the bar along the bottom at 1280 wide this is -0.5 * 1240 = -620.
            EXPECT_NEAR(rt->rect().x, -c.pivot.x * want.width, 1e-3f) << "the local rect is measured from the pivot";
        }
    }
}

// The factor is the smaller of width / 1280 and height / 720. For 1024x768 that is 0.8 rather than
// 1.067, and for 1920x720 it is 1 rather than 1.5, which makes the canvas 1920 by 720.
TEST_F(RectTransformTest, CanvasScalesByTheSmallerSideSoTheWholeLayoutIsOnEveryScreen) {
    struct Case {
        int width, height;
        float want;
    } cases[] = {
        {1280, 720, 1.0f}, {2560, 1440, 2.0f},
        {640, 360, 0.5f},  {1920, 720, 1.0f},  // wider than the layout: the height decides, the sides get more room
        {1280, 900, 1.0f},                     // taller: the width decides
        {1024, 768, 0.8f}, {800, 600, 0.625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        BuildUI([](Scene&, GameObject&) {});
        Canvas& canvas = *canvasObject->GetComponent<Canvas>();
        EXPECT_NEAR(canvas.scaleFactor(), c.want, 1e-4f);
        // The canvas covers the screen in canvas units, and holds the whole reference rectangle.
        EXPECT_NEAR(canvas.rectTransform().rect().width * canvas.scaleFactor(), c.width, 1e-2f);
        EXPECT_NEAR(canvas.rectTransform().rect().height * canvas.scaleFactor(), c.height, 1e-2f);
        // Taking the larger ratio would fail here: at 1024x768 a factor of 1.067 leaves only 960
        // units of width.
        EXPECT_GE(canvas.rectTransform().rect().width, 1280 - 1e-2f);
        EXPECT_GE(canvas.rectTransform().rect().height, 720 - 1e-2f);
    }
}

TEST_F(RectTransformTest, ScaleAndTurnActAroundThePivot) {
    RectTransform *panel = nullptr, *child = nullptr;
    BuildUI([&](Scene& s, GameObject& canvas) {
        GameObject& p = s.CreateGameObject("panel");
        p.transform().SetParent(&canvas.transform(), false);
        panel = &p.AddComponent<RectTransform>();
        panel->sizeDelta = {400, 200};  // centred on the screen
        GameObject& c = s.CreateGameObject("inset");
        c.transform().SetParent(&p.transform(), false);
        child = &c.AddComponent<RectTransform>();
        child->Stretch();
        child->sizeDelta = {-20, -20};
    });
    // The panel covers 440 to 840 by 260 to 460. The stretched child is 20 smaller each way, so it
    // sits 10 in from every side.
    ExpectRectNear(child->GetScreenRect(), {450, 270, 380, 180});

    panel->transform().SetLocalScale({2, 2, 1});  // a pop-up grows from its centre
    ExpectRectNear(panel->GetScreenRect(), {240, 160, 800, 400});
    // The inset is scaled along with the panel, from 10 pixels to 20: 240 + 20 = 260, and 800 - 40
    // = 760.
    ExpectRectNear(child->GetScreenRect(), {260, 180, 760, 360});

    panel->transform().SetLocalScale({1, 1, 1});
    panel->transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn swaps the sides: 200 by 400 around (640, 360) starts at 540 and 160.
    ExpectRectNear(panel->GetScreenRect(), {540, 160, 200, 400}, 1e-2f);
    // This point is 180 above the centre, beyond the half height of 100 before the turn but within
    // 200 after it. The next one, 190 to the right, is the reverse.
    EXPECT_TRUE(panel->ContainsScreenPoint({640, 540}));   // inside once turned
    EXPECT_FALSE(panel->ContainsScreenPoint({830, 360}));  // inside only before the turn

    panel->transform().SetLocalScale({0, 0, 1});
    // The point tested is the pivot itself, the one place a collapsed rectangle could still claim.
    EXPECT_FALSE(panel->ContainsScreenPoint({640, 360})) << "a rectangle scaled to nothing holds no point";
}

TEST_F(RectTransformTest, TransformsOfUIObjectsFollowTheirRectsInScreenPixels) {
    RectTransform* rt = nullptr;
    Screen::SetSize(1024, 768);
    BuildUI([&](Scene&, GameObject& canvas) {
        rt = MakeRect(canvas, "label", 100, 50, 40, 20).GetComponent<RectTransform>();
    });
    // At 1024x768 the factor is 0.8, so canvas position (100, 50) must show as pixels (80, 40),
    // and later (300, 200) as (240, 160).
    const float scale = canvasObject->GetComponent<Canvas>()->scaleFactor();
    StepFrames(1);
    const Vector3 at = rt->transform().position();
    EXPECT_NEAR(at.x, 100 * scale, 1e-3f);
    EXPECT_NEAR(at.y, 50 * scale, 1e-3f);

    rt->anchoredPosition = {300, 200};  // game code moves UI by its anchored position
    StepFrames(1);
    EXPECT_NEAR(rt->transform().position().x, 300 * scale, 1e-3f);
    EXPECT_NEAR(rt->transform().position().y, 200 * scale, 1e-3f);
}

// The layout is skipped while nothing it reads changes; each of these changes must still move the label.
TEST_F(RectTransformTest, ASettledLayoutStillFollowsEveryChangeItReads) {
    struct Case {
        const char* what;
        void (*change)(GameObject& canvas, GameObject& box, RectTransform& label);
        Vector2 want;  // the label's pivot in screen pixels afterwards
    } cases[] = {
        {"its own anchored position",
         [](GameObject&, GameObject&, RectTransform& l) {
             l.anchoredPosition = {30, 40};
         },
         {110, 70}},
        {"its parent's size and pivot",
         [](GameObject&, GameObject& box, RectTransform&) {
             auto* rt = box.GetComponent<RectTransform>();
             // The anchored position (80, 30) now marks the box's centre, so its corner moves to
             // (30, 10) and the label to (50, 30).
             rt->pivot = {0.5f, 0.5f};
         },
         {50, 30}},
        {"its parent's scale",
         [](GameObject&, GameObject& box, RectTransform&) {
             // The box grows from its bottom-left pivot at (80, 30), which doubles the label's
             // offset from 20 to 40 and gives (120, 70).
             box.transform().SetLocalScale({2, 2, 1});
         },
         {120, 70}},
        {"a new parent",
         [](GameObject& canvas, GameObject&, RectTransform& l) { l.transform().SetParent(&canvas.transform(), false); },
         {20, 20}},
        {"its parent's rectangle taken away",
         [](GameObject&, GameObject& box, RectTransform&) { Destroy(*box.GetComponent<RectTransform>()); },
         {20, 20}},
        {"the screen size", [](GameObject&, GameObject&, RectTransform&) { Screen::SetSize(2560, 1440); }, {200, 100}},
        // Only poses change in these two: the layout puts back the one moved and leaves the rest.
        {"a move of its own transform, undone",
         [](GameObject&, GameObject&, RectTransform& l) {
             // The layout owns this position and writes it again; a move that is to last has to go
             // through anchoredPosition.
             l.transform().SetPosition({500, 500, 0});
         },
         {100, 50}},
        {"its parent moved by code, both put back",
         [](GameObject&, GameObject& box, RectTransform& l) {
             box.transform().SetLocalPosition({400, 300, 0});
             // This scale acts around the label's own pivot, so the point measured below could be
             // shifted only by the box's move.
             l.transform().SetLocalScale({3, 3, 1});
         },
         {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One case leaves the screen at 2560x1440, so the size is put back before each case.
        Screen::SetSize(1280, 720);
        GameObject* box = nullptr;
        RectTransform* label = nullptr;
        BuildUI([&](Scene&, GameObject& canvas) {
            box = &MakeRect(canvas, "box", 80, 30, 100, 40);
            label = MakeRect(*box, "label", 20, 20, 10, 10).GetComponent<RectTransform>();
        });
        StepFrames(3);  // settled: nothing changes any more
        // The label starts at 80 + 20 = 100 across and 30 + 20 = 50 up. If it did not, the result
        // after the change would prove nothing.
        ASSERT_NEAR(label->transform().position().x, 100, 1e-3f);
        c.change(*canvasObject, *box, *label);
        StepFrames(2);
        EXPECT_NEAR(label->transform().position().x, c.want.x, 1e-3f);
        EXPECT_NEAR(label->transform().position().y, c.want.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAccountsForTheStretch) {
    RectTransform* rt = nullptr;
    BuildUI([&](Scene& s, GameObject& canvas) {
        GameObject& go = s.CreateGameObject("bar");
        go.transform().SetParent(&canvas.transform(), false);
        rt = &go.AddComponent<RectTransform>();
        rt->SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});  // half the width of 1280
    });
    // The anchors already span 640, so a width of 500 takes a sizeDelta.x of 500 - 640 = -140. In
    // y the anchors meet, so there is no span to subtract from the 30.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    EXPECT_NEAR(rt->rect().width, 500, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 30, 1e-3f);
    EXPECT_NEAR(rt->sizeDelta.x, 500 - 640, 1e-3f);
}

}  // namespace
}  // namespace yc
