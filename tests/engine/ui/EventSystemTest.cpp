// The pointer's way into the UI: what is hit, what is clicked, what stays selected.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

// Feeds a pointer to small canvases and checks what the UI makes of it, from the bare hit test up
// to clicks and selection. The first two tests call GraphicRaycaster directly, so they see the hit
// order alone; the later ones send moves and presses and read the result from events() and the
// buttons. Rectangles are given as x, y, width and height from the bottom left. The named points
// of the click tests depend on the rectangles laid out in ButtonClickTest's SetUp, so the two must
// change together.
class EventSystemTest : public test::UIFixture {};

// Each step takes the current winner at (150, 150) out of play, so the next one down must show: b,
// then inA, then a, then back. The steps cannot be reordered, since each expectation relies on the
// removals before it.
TEST_F(EventSystemTest, TheTopmostRaycastTargetIsHit) {
    Image *back = nullptr, *a = nullptr, *b = nullptr, *inA = nullptr, *popup = nullptr, *overlay = nullptr;
    BuildUI([&](Scene& s, GameObject& canvas) {
        // Made first but sorted above the main canvas.
        GameObject& top = MakeCanvas(s, "Overlay", 5);
        overlay = &MakeImage(top, "overlay", 1000, 0, 100, 100);
        back = &MakeImage(canvas, "back", 0, 0, 1280, 720);
        a = &MakeImage(canvas, "a", 0, 0, 200, 200);
        inA = &MakeImage(a->gameObject(), "inA", 100, 100, 100, 100);
        b = &MakeImage(canvas, "b", 100, 100, 200, 200);  // later sibling of a, over a's child
        popup = &MakeImage(canvas, "popup", 900, 0, 200, 100);
        popup->transform().SetLocalScale({0, 0, 1});  // a pop-up waiting at scale zero
    });
    const Vector2 overlap{150, 150};
    EXPECT_EQ(GraphicRaycaster::Raycast(overlap), b) << "a later sibling lies on top";
    b->raycastTarget = false;
    EXPECT_EQ(GraphicRaycaster::Raycast(overlap), inA) << "children lie on top of their parent";
    inA->gameObject().SetActive(false);
    EXPECT_EQ(GraphicRaycaster::Raycast(overlap), a);
    a->SetEnabled(false);
    EXPECT_EQ(GraphicRaycaster::Raycast(overlap), back) << "a disabled graphic is not hit";
    EXPECT_EQ(GraphicRaycaster::Raycast({1050, 50}), overlay) << "the higher sorting order wins";
    // This point lies in the popup's unscaled span of 900 to 1100 but left of overlay, which
    // starts at 1000, so only the zero scale lets the hit fall through to back.
    EXPECT_EQ(GraphicRaycaster::Raycast({950, 50}), back) << "a pop-up scaled to zero is not hit";
    // The overlay canvas is still active, but its one image starts at x 1000, far from the point
    // tested.
    canvasObject->SetActive(false);
    EXPECT_EQ(GraphicRaycaster::Raycast(overlap), nullptr) << "an inactive canvas is not hit";
}

// Hit tests keep a list of the canvases' graphics; each change below comes with no frame between.
TEST_F(EventSystemTest, AHitTestSeesTheTreeAsItIsNow) {
    Image *left = nullptr, *right = nullptr, *under = nullptr;
    GameObject* lower = nullptr;
    BuildUI([&](Scene& s, GameObject& canvas) {
        lower = &MakeCanvas(s, "Lower", -1);
        under = &MakeImage(*lower, "under", 0, 0, 100, 100);
        left = &MakeImage(canvas, "left", 0, 0, 100, 100);
        right = &MakeImage(canvas, "right", 200, 0, 100, 100);
    });
    const Vector2 at{50, 50};
    ASSERT_EQ(GraphicRaycaster::Raycast(at), left);
    // right comes after left among the canvas's children, so once both cover 0 to 100 the later
    // one wins.
    right->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
    EXPECT_EQ(GraphicRaycaster::Raycast(at), right) << "a rectangle is hit where it is now";
    // Passing false keeps the local placement: left stays at (0, 0) inside right, which is itself
    // at (0, 0), and so still covers the point.
    left->transform().SetParent(&right->transform(), false);
    EXPECT_EQ(GraphicRaycaster::Raycast(at), left) << "a graphic moved below another lies on top of it";
    Image& added = MakeImage(*canvasObject, "added", 0, 0, 100, 100);
    EXPECT_EQ(GraphicRaycaster::Raycast(at), &added) << "a graphic made since the last hit test";
    // Only the sorting order changes here; no graphic is made, moved or given a new parent.
    lower->GetComponent<Canvas>()->sortingOrder = 5;
    EXPECT_EQ(GraphicRaycaster::Raycast(at), under) << "a canvas raised above the others";
}

TEST_F(EventSystemTest, PointerOverIsTrueOnlyOverRaycastTargets) {
    Text* label = nullptr;
    BuildUI([&](Scene&, GameObject& canvas) {
        GameObject& button = MakeRect(canvas, "button", 100, 100, 200, 80);
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        label = &MakeRect(canvas, "label", 600, 100, 200, 80).AddComponent<Text>();
        label->raycastTarget = false;
    });
    Move({150, 120});
    EXPECT_TRUE(events().IsPointerOverGameObject());
    EXPECT_EQ(events().pointerEnterGameObject()->name(), "button");
    EXPECT_FALSE(events().IsPointerOverGameObject(1)) << "only the primary pointer exists";
    Move({640, 400});
    EXPECT_FALSE(events().IsPointerOverGameObject()) << "the canvas itself draws nothing";
    // The point is inside the label's 600 to 800 by 100 to 180, so the miss comes from
    // raycastTarget and not from the position.
    Move({650, 120});
    EXPECT_FALSE(events().IsPointerOverGameObject()) << "a label that is no raycast target lets presses through";
}

// The pointer is hit-tested again only when it moves or presses, or when the UI under it changes; each of
// these changes under a pointer that stands still must still show.
TEST_F(EventSystemTest, WhatIsUnderAStillPointerFollowsTheUI) {
    struct Case {
        const char* what;
        void (*change)(Image& panel);
        bool over;  // whether the pointer is over the panel afterwards
    } cases[] = {
        {"the panel moved away",
         [](Image& p) {
             // The panel covered x 100 to 300 and now starts at 600, which leaves the pointer at x
             // 150 outside.
             p.GetComponent<RectTransform>()->anchoredPosition = {600, 0};
         },
         false},
        {"the panel switched off", [](Image& p) { p.gameObject().SetActive(false); }, false},
        {"the panel's image disabled", [](Image& p) { p.SetEnabled(false); }, false},
        {"the panel shrunk to nothing",
         [](Image& p) {
             p.transform().SetLocalScale({0, 0, 1});
         },
         false},
        {"the panel destroyed", [](Image& p) { Destroy(p.gameObject()); }, false},
        {"nothing", [](Image&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* panel = nullptr;
        BuildUI([&](Scene&, GameObject& canvas) { panel = &MakeImage(canvas, "panel", 100, 100, 200, 200); });
        // The pointer moves once per case. Two frames let the result settle before the change, so
        // what follows cannot be put down to the move.
        Move({150, 150});
        StepFrames(2);
        ASSERT_TRUE(events().IsPointerOverGameObject());
        // One case destroys the panel, so the checks after this read events() and never the panel
        // pointer.
        c.change(*panel);
        StepFrames(2);
        EXPECT_EQ(events().IsPointerOverGameObject(), c.over);
    }
    Image* later = nullptr;
    // The panel starts inactive so that the pointer comes to rest over nothing; it then has to be
    // found without a new move or press.
    BuildUI([&](Scene&, GameObject& canvas) {
        later = &MakeImage(canvas, "later", 100, 100, 200, 200);
        later->gameObject().SetActive(false);
    });
    Move({150, 150});
    StepFrames(2);
    EXPECT_FALSE(events().IsPointerOverGameObject());
    later->gameObject().SetActive(true);  // a panel that opens under the pointer
    StepFrames(1);
    EXPECT_TRUE(events().IsPointerOverGameObject());
}

// Lays out two buttons and a plain image in one row, y 100 to 180, and counts the clicks on the
// first button. A test may call BuildUI again for its own layout, but must then point okButton at
// the new button.
class ButtonClickTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        BuildUI([&](Scene&, GameObject& canvas) {
            okButton = &MakeRect(canvas, "ok", 100, 100, 200, 80).AddComponent<Button>();
            okButton->gameObject().AddComponent<Image>();
            // The listener runs after SetUp has returned, so the count lives in the fixture and
            // not in a local variable.
            okButton->onClick.AddListener([this] { ++okClicks; });
            // The label on the button catches the pointer; the button above it handles it.
            MakeRect(okButton->gameObject(), "label", 0, 0, 200, 80).AddComponent<Text>().text = "OK";
            otherButton = &MakeRect(canvas, "other", 400, 100, 200, 80).AddComponent<Button>();
            otherButton->gameObject().AddComponent<Image>();
            MakeImage(canvas, "panel", 700, 100, 200, 80);
        });
    }
    // The first three points share y 130, inside the row, and lie 50 past the left edge of ok,
    // other and panel. The last, at y 600, is above them all.
    const Vector2 onOk{150, 130}, onOther{450, 130}, onPanel{750, 130}, onNothing{640, 600};
    Button *okButton = nullptr, *otherButton = nullptr;
    int okClicks = 0;
};

TEST_F(ButtonClickTest, AClickIsAPressAndAReleaseOnTheSameInteractableButton) {
    Click(onOk);
    EXPECT_EQ(okClicks, 1);

    Down(onOk);
    EXPECT_EQ(okButton->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(okClicks, 1) << "nothing happens on the press alone";
    Move(onOther);
    Up(onOther);
    EXPECT_EQ(okClicks, 1) << "released on another button";

    Down(onOther);
    Move(onOk);
    Up(onOk);
    EXPECT_EQ(okClicks, 1) << "pressed on another button";

    // Both events are fed before the same frame is processed; looking only at the button state
    // left at the end of the frame would miss this click.
    StepFrame([&] {  // press and release within one frame
        Input::FeedPointer(PointerEvent::Down, onOk);
        Input::FeedPointer(PointerEvent::Up, onOk);
    });
    EXPECT_EQ(okClicks, 2);
}

TEST_F(ButtonClickTest, ATapShowsItsPressForAMomentAfterTheRelease) {
    // Pressed and released within one frame: the press still shows, then the button looks as before.
    StepFrame([&] {
        Input::FeedPointer(PointerEvent::Down, onOk);
        Input::FeedPointer(PointerEvent::Up, onOk);
    });
    EXPECT_EQ(okButton->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(okButton->StateColor(), okButton->colors.pressedColor);
    Time::SetTimeScale(0);  // a paused game: the answer runs on real time
    // A frame is 1/60 s and the cast cuts off the fraction, so two frames are added to get past
    // the end. With 0.12 s, for example, 7.2 is cut to 7 and 9 frames are stepped.
    StepFrames(static_cast<int>(okButton->pressAnswerSeconds * 60) + 2);
    EXPECT_NE(okButton->currentSelectionState(), Selectable::SelectionState::Pressed);
    // A button that does nothing does not pretend to.
    okButton->interactable = false;
    Click(onOk);
    EXPECT_EQ(okButton->currentSelectionState(), Selectable::SelectionState::Disabled);
}

// A click needs the button interactable both at the press and at the release. The three parts
// switch it off throughout, then only for the release, then only for the press, and none of them
// may count.
TEST_F(ButtonClickTest, ANonInteractableButtonCatchesPressesButNeverClicks) {
    okButton->interactable = false;
    Click(onOk);
    EXPECT_EQ(okClicks, 0);
    EXPECT_TRUE(events().IsPointerOverGameObject()) << "the game behind still must not see the press";
    EXPECT_EQ(okButton->currentSelectionState(), Selectable::SelectionState::Disabled);

    okButton->interactable = true;
    Down(onOk);
    okButton->interactable = false;  // switched off while held
    Up(onOk);
    EXPECT_EQ(okClicks, 0);

    Down(onOk);  // pressed while off, released once on again
    okButton->interactable = true;
    Up(onOk);
    EXPECT_EQ(okClicks, 0);
}

TEST_F(ButtonClickTest, AClickedButtonShowsItsHoverTintOnlyWhileThePointerIsOverIt) {
    // The two tints must differ, or the checks below could not tell the hover look from the
    // selected one.
    okButton->colors.highlightedColor = {1.2f, 1.2f, 1.2f, 1};
    okButton->colors.selectedColor = Color::White();
    Click(onOk);
    StepFrames(static_cast<int>(okButton->pressAnswerSeconds * 60) + 2);  // past the press's own look
    // The click also selected the button, so two looks now compete: hover wins while the pointer
    // is over it, and selected shows once it leaves.
    ASSERT_EQ(events().currentSelectedGameObject(), &okButton->gameObject());
    EXPECT_EQ(okButton->StateColor(), okButton->colors.highlightedColor) << "still under the pointer";
    Move(onNothing);
    EXPECT_EQ(okButton->StateColor(), okButton->colors.selectedColor) << "the pointer left: no hover look";
    EXPECT_EQ(events().currentSelectedGameObject(), &okButton->gameObject()) << "it stays selected";
}

TEST_F(ButtonClickTest, APressAwayFromTheSelectedWidgetClearsTheSelection) {
    Click(onOk);
    ASSERT_EQ(events().currentSelectedGameObject(), &okButton->gameObject());
    StepFrames(static_cast<int>(okButton->pressAnswerSeconds * 60) + 2);  // past the press's own look
    EXPECT_EQ(okButton->currentSelectionState(), Selectable::SelectionState::Selected);

    // Only the press is sent before the check, so the clearing must not wait for the release.
    Down(onNothing);
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr) << "a press on no UI clears it in the same frame";
    Up(onNothing);

    Click(onOk);
    // The panel catches the pointer but holds no selectable widget, so hitting some UI is not
    // enough to keep the selection.
    Down(onPanel);
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr) << "so does a press on a plain image";
    Up(onPanel);

    Click(onOk);
    Click(onOther);
    EXPECT_EQ(events().currentSelectedGameObject(), &otherButton->gameObject());

    Destroy(otherButton->gameObject());
    StepFrames(1);
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr) << "a destroyed selection reads as none";
}

TEST_F(ButtonClickTest, ClickHandlersAreSkippedOnceTheirOwnerIsGone) {
    GameObject* owner = nullptr;
    // Adding the listener as an object and a method, instead of a lambda, gives the event an owner
    // whose life decides whether the call is made.
    struct Counter : Behaviour {
        int clicks = 0;
        void Clicked() { ++clicks; }
    }* counter = nullptr;
    BuildUI([&](Scene& s, GameObject& canvas) {
        // The new button carries the counter's listener alone, without the one SetUp adds, hence
        // the single listener expected at the end.
        okButton = &MakeRect(canvas, "ok", 100, 100, 200, 80).AddComponent<Button>();
        okButton->gameObject().AddComponent<Image>();
        // The owner stands apart from the canvas, so destroying it leaves the button in place to
        // be clicked.
        owner = &s.CreateGameObject("menu");
        counter = &owner->AddComponent<Counter>();
        okButton->onClick.AddListener(counter, &Counter::Clicked);
    });
    Click(onOk);
    EXPECT_EQ(counter->clicks, 1);
    Destroy(*owner);
    StepFrames(1);
    Click(onOk);  // must not reach the destroyed counter
    // The listener is still counted after its owner is gone: it is passed over at the call, not
    // taken out of the list.
    EXPECT_EQ(okButton->onClick.listenerCount(), 1u);
}

}  // namespace
}  // namespace yc
