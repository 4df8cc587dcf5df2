#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILayout.h"

namespace yc {
namespace {

constexpr std::size_t kReturnDepth = 8;
constexpr float kStickStep = 0.5f;  // the left stick past this is one step

struct NavigatorState {
    bool shown = false;
    bool pointerHeld = false;
    Vector2 pointer{0.5f, 0.5f};  // the pad's pointer, fractions of the screen
    float lastTrigger = 0;
    Vector2 lastStick{0, 0};
    std::optional<MoveDirection> repeating;  // the direction held since its step
    float heldSeconds = 0;
    bool padEscapeHeld = false;
    std::vector<Ref<Selectable>> cameFrom;  // widgets the focus left when a panel covered them
    Ref<Dropdown> openedList;
};

NavigatorState& State() {
    static NavigatorState s;
    return s;
}

std::vector<Selectable*>& Scratch() {
    static std::vector<Selectable*> widgets;  // reused, so navigation allocates nothing once warm
    return widgets;
}

Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

bool IsWithin(const Transform* t, const Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

void Collect(const Transform& t, std::vector<Selectable*>& out) {
    if (!t.gameObject().activeSelf() || UILayout::HidesSubtree(t)) return;
    for (const auto& c : t.gameObject().components())
        if (auto* s = ComponentTypes::As<Selectable>(c.get()); s && FocusNavigator::IsOnScreen(*s)) out.push_back(s);
    for (const Transform* child : t.children()) Collect(*child, out);
}

// Every widget on screen, in drawing order.
std::vector<Selectable*>& OnScreen() {
    static std::vector<Canvas*> canvases;
    std::vector<Selectable*>& out = Scratch();
    out.clear();
    Canvas::GetRootCanvasesInDrawOrder(canvases);
    for (const Canvas* c : canvases)
        if (c->isActiveAndEnabled()) Collect(c->transform(), out);
    return out;
}

bool Catches(const Graphic* g) { return g && g->raycastTarget && g->isActiveAndEnabled(); }

// The graphic of the widget that catches the pointer: its target graphic, its own, or the first under it.
const Graphic* CatcherOf(const Selectable& widget) {
    if (const Graphic* target = widget.targetGraphic.Get(); Catches(target)) return target;
    static std::vector<Graphic*> graphics;  // reused
    graphics.clear();
    widget.gameObject().GetComponentsInChildren<Graphic>(graphics);
    for (const Graphic* g : graphics)
        if (Catches(g)) return g;
    return nullptr;
}

Rect ScreenRectOf(const Selectable& s) {
    const auto* rt = s.GetComponent<RectTransform>();
    return rt ? rt->GetScreenRect() : Rect{};
}

// Rows top to bottom, each left to right; a row holds widgets whose centres are within half a height.
bool ScreenOrder(const Selectable* a, const Selectable* b) {
    const Rect ra = ScreenRectOf(*a), rb = ScreenRectOf(*b);
    const Vector2 ca = Centre(ra), cb = Centre(rb);
    if (std::abs(ca.y - cb.y) > std::min(ra.height, rb.height) * 0.5f) return ca.y > cb.y;
    return ca.x < cb.x;
}

Selectable* Focused(EventSystem& events) {
    GameObject* go = events.currentSelectedGameObject();
    auto* s = go ? go->GetComponent<Selectable>() : nullptr;
    return s && FocusNavigator::IsOnScreen(*s) ? s : nullptr;
}

void FocusOn(EventSystem& events, Selectable& widget) {
    events.SetSelectedGameObject(&widget.gameObject());
    FocusNavigator::focusChanged().Raise(widget);
}

bool FocusFirst(EventSystem& events) {
    std::vector<Selectable*>& widgets = OnScreen();
    if (widgets.empty()) return false;
    FocusOn(events, **std::min_element(widgets.begin(), widgets.end(), ScreenOrder));
    return true;
}

// The focused widget went: back to where it came from when that is on screen again, else the first.
void KeepFocusOnScreen(EventSystem& events) {
    GameObject* go = events.currentSelectedGameObject();
    auto* lost = go ? go->GetComponent<Selectable>() : nullptr;
    if (!lost || FocusNavigator::IsOnScreen(*lost)) return;
    NavigatorState& s = State();
    // Covered by a panel, rather than gone with its own: the panel on top gets the focus.
    const bool covered = lost->gameObject().activeInHierarchy() && lost->IsInteractable();
    if (covered && s.cameFrom.size() < kReturnDepth &&
        std::find(s.cameFrom.begin(), s.cameFrom.end(), Ref<Selectable>(lost)) == s.cameFrom.end())
        s.cameFrom.emplace_back(*lost);
    for (std::size_t i = s.cameFrom.size(); i-- > 0;) {
        Selectable* back = s.cameFrom[i].Get();
        if (back && back != lost && FocusNavigator::IsOnScreen(*back)) {
            s.cameFrom.erase(s.cameFrom.begin() + static_cast<std::ptrdiff_t>(i), s.cameFrom.end());
            FocusOn(events, *back);
            return;
        }
    }
    std::erase_if(s.cameFrom, [](const Ref<Selectable>& r) { return !r; });
    if (covered) FocusFirst(events);
}

bool PressShortcut(GamepadButton pad) {
    Button* topmost = nullptr;
    for (Selectable* s : OnScreen())
        if (auto* b = ComponentTypes::As<Button>(s); b && b->padShortcut == pad) topmost = b;
    if (!topmost) return false;
    topmost->OnSubmit();
    return true;
}

bool PressBackButton() {
    Button* topmost = nullptr;
    for (Selectable* s : OnScreen())
        if (auto* b = ComponentTypes::As<Button>(s); b && b->isBackButton) topmost = b;
    if (!topmost) return false;
    topmost->OnSubmit();
    return true;
}

// B or Escape: close the open list, else the back button on screen; false when neither was there.
bool GoBack(EventSystem& events) {
    NavigatorState& s = State();
    if (Dropdown* list = s.openedList.Get(); list && list->IsExpanded()) {
        list->Hide();
        s.openedList.Reset();
        if (FocusNavigator::IsOnScreen(*list)) FocusOn(events, *list);
        return true;
    }
    return PressBackButton();
}

void Submit(EventSystem& events, Selectable& widget) {
    const Ref<Selectable> pressed(&widget);
    widget.OnSubmit();
    // What the press changed is said again: a switch flipped, a list's pick back on the list.
    if (GameObject* now = events.currentSelectedGameObject())
        if (auto* s = now->GetComponent<Selectable>(); s && (s != pressed.Get() || ComponentTypes::As<Toggle>(s)))
            FocusNavigator::focusChanged().Raise(*s);
    // A play button with a key of its own (pause, view) hands the focus back to the game, so Space and A
    // draw again rather than pressing it once more.
    if (auto* b = ComponentTypes::As<Button>(&widget);
        b && b->padShortcut && events.currentSelectedGameObject() == &b->gameObject())
        events.SetSelectedGameObject(nullptr);
    if (auto* list = ComponentTypes::As<Dropdown>(&widget); list && list->IsExpanded()) State().openedList = list;
}

bool CentreHoldsUi() {
    return GraphicRaycaster::Raycast(
               {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f}) != nullptr;
}

Vector2 ScreenPixels(Vector2 fraction) {
    return {fraction.x * static_cast<float>(Screen::width()), fraction.y * static_cast<float>(Screen::height())};
}

float Live(float axis) {
    const float a = std::abs(axis);
    if (a <= Gamepad::kDeadZone) return 0;
    return std::copysign((a - Gamepad::kDeadZone) / (1.0f - Gamepad::kDeadZone), axis);
}

// Where the pad's pointer is pushed this frame, -1..1 on each axis, +y up.
Vector2 PointerPush() {
    Vector2 v{Live(Gamepad::GetAxis(GamepadAxis::RightX)) + Live(Gamepad::GetAxis(GamepadAxis::LeftX)),
              -Live(Gamepad::GetAxis(GamepadAxis::RightY)) - Live(Gamepad::GetAxis(GamepadAxis::LeftY))};
    const auto held = [](std::string_view key, GamepadButton pad) {
        return Input::GetKey(key) || Gamepad::GetButton(pad) ? 1.0f : 0.0f;
    };
    v.x += held("right", GamepadButton::DpadRight) - held("left", GamepadButton::DpadLeft);
    v.y += held("up", GamepadButton::DpadUp) - held("down", GamepadButton::DpadDown);
    return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}

bool PressSourceHeld() {
    return Gamepad::GetAxis(GamepadAxis::RightTrigger) >= FocusNavigator::kTriggerPress ||
           Gamepad::GetButton(GamepadButton::A) || Input::GetKey("space");
}

void StartPointer() {
    NavigatorState& s = State();
    s.pointerHeld = true;
    s.pointer = {0.5f, 0.5f};
    Input::FeedVirtualPointer(PointerEvent::Down, ScreenPixels(s.pointer));
}

void SteerPointer() {
    NavigatorState& s = State();
    if (!PressSourceHeld()) {
        s.pointerHeld = false;
        Input::FeedVirtualPointer(PointerEvent::Up, ScreenPixels(s.pointer));
        return;
    }
    const Vector2 push = PointerPush();
    if (push == Vector2{0, 0}) return;
    const float step = FocusNavigator::kPointerSpeed * Time::unscaledDeltaTime();
    s.pointer = {std::clamp(s.pointer.x + push.x * step, 0.0f, 1.0f),
                 std::clamp(s.pointer.y + push.y * step, 0.0f, 1.0f)};
    Input::FeedVirtualPointer(PointerEvent::Move, ScreenPixels(s.pointer));
}

// This frame's step of the arrows, the d-pad or the left stick, if any.
std::optional<MoveDirection> StepAsked(bool keysFree) {
    NavigatorState& s = State();
    const Vector2 stick{Gamepad::GetAxis(GamepadAxis::LeftX), Gamepad::GetAxis(GamepadAxis::LeftY)};
    const Vector2 was = s.lastStick;
    s.lastStick = stick;
    const auto crossed = [](float now, float before, float sign) {
        return now * sign > kStickStep && before * sign <= kStickStep;
    };
    struct Way {
        MoveDirection direction;
        std::string_view key;
        GamepadButton pad;
        float stickNow, stickBefore, sign;
    };
    const Way ways[] = {
        {MoveDirection::Up, "up", GamepadButton::DpadUp, stick.y, was.y, -1},
        {MoveDirection::Down, "down", GamepadButton::DpadDown, stick.y, was.y, 1},
        {MoveDirection::Left, "left", GamepadButton::DpadLeft, stick.x, was.x, -1},
        {MoveDirection::Right, "right", GamepadButton::DpadRight, stick.x, was.x, 1},
    };
    for (const Way& w : ways) {
        const bool pressed = (keysFree && Input::GetKeyDown(w.key)) || Gamepad::GetButtonDown(w.pad) ||
                             crossed(w.stickNow, w.stickBefore, w.sign);
        if (!pressed) continue;
        s.repeating = w.direction;
        s.heldSeconds = 0;
        return w.direction;
    }
    // A direction held on repeats after a pause, as a held key does in a text editor.
    const auto held = [&](const Way& w) {
        return (keysFree && Input::GetKey(w.key)) || Gamepad::GetButton(w.pad) || w.stickNow * w.sign > kStickStep;
    };
    for (const Way& w : ways) {
        if (!s.repeating || *s.repeating != w.direction) continue;
        if (!held(w)) break;
        s.heldSeconds += Time::unscaledDeltaTime();
        if (s.heldSeconds < FocusNavigator::kRepeatDelaySeconds) return std::nullopt;
        s.heldSeconds -= FocusNavigator::kRepeatEverySeconds;
        return w.direction;
    }
    s.repeating.reset();
    return std::nullopt;
}

bool KeysOrPadUsed() {
    static constexpr std::array<std::string_view, 7> kNavKeys = {"tab",   "up",     "down", "left",
                                                                 "right", "return", "space"};
    if (Gamepad::usedThisFrame()) return true;
    return std::any_of(kNavKeys.begin(), kNavKeys.end(), [](std::string_view k) { return Input::GetKeyDown(k); });
}

// B is Escape for the game while it is held, unless the UI took it.
void FeedPadEscape(bool taken) {
    NavigatorState& s = State();
    if (Gamepad::GetButtonDown(GamepadButton::B) && !taken) {
        Input::FeedKey("escape", true);
        s.padEscapeHeld = true;
    } else if (s.padEscapeHeld && !Gamepad::GetButton(GamepadButton::B)) {
        Input::FeedKey("escape", false);
        s.padEscapeHeld = false;
    }
}

}  // namespace

Event<Selectable&>& FocusNavigator::focusChanged() {
    static Event<Selectable&> event;
    return event;
}

bool FocusNavigator::focusShown() { return State().shown; }
bool FocusNavigator::pointerHeld() { return State().pointerHeld; }

std::optional<Rect> FocusNavigator::rimScreenRect() {
    if (!State().shown) return std::nullopt;
    EventSystem* events = EventSystem::current();
    Selectable* focused = events ? Focused(*events) : nullptr;
    if (!focused) return std::nullopt;
    return ScreenRectOf(*focused);
}

bool FocusNavigator::IsOnScreen(const Selectable& widget) {
    if (!widget.navigable || !widget.IsInteractable()) return false;
    const auto* rt = widget.GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    const Rect r = rt->GetScreenRect();
    const Vector2 c = Centre(r);
    if (r.width <= 0 || r.height <= 0 || c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width()) ||
        c.y > static_cast<float>(Screen::height()))
        return false;
    // Covered when a press where it catches the pointer meets neither a part of it nor something it sits
    // on. A switch catches it on its box only, beside its label.
    const Graphic* catcher = CatcherOf(widget);
    const auto* catcherRect = catcher ? catcher->GetComponent<RectTransform>() : nullptr;
    const Graphic* hit = GraphicRaycaster::Raycast(catcherRect ? Centre(catcherRect->GetScreenRect()) : c);
    if (!hit) return true;
    const Transform& own = widget.transform();
    return IsWithin(&hit->transform(), own) || IsWithin(&own, hit->transform());
}

bool FocusNavigator::Next(EventSystem& events, bool backwards) {
    std::vector<Selectable*>& widgets = OnScreen();
    if (widgets.empty()) return false;
    std::sort(widgets.begin(), widgets.end(), ScreenOrder);
    Selectable* focused = Focused(events);
    auto at = std::find(widgets.begin(), widgets.end(), focused);
    std::size_t i = 0;
    if (at != widgets.end()) {
        const auto n = widgets.size();
        const auto here = static_cast<std::size_t>(at - widgets.begin());
        i = backwards ? (here + n - 1) % n : (here + 1) % n;
    } else if (backwards) {
        i = widgets.size() - 1;
    }
    FocusOn(events, *widgets[i]);
    return true;
}

bool FocusNavigator::Move(EventSystem& events, Direction direction) {
    Selectable* focused = Focused(events);
    if (!focused) return FocusFirst(events);
    const Rect here = ScreenRectOf(*focused);
    const Vector2 from = Centre(here);
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : OnScreen()) {
        if (s == focused) continue;
        const Rect there = ScreenRectOf(*s);
        const Vector2 d = Centre(there) - from;
        const float along = direction == Direction::Right  ? d.x
                            : direction == Direction::Left ? -d.x
                            : direction == Direction::Up   ? d.y
                                                           : -d.y;
        if (along < 1.0f) continue;
        // How far apart they are across the way: nothing when one spans past the other's edge.
        const float across = sideways ? std::max({0.0f, there.y - here.yMax(), here.y - there.yMax()})
                                      : std::max({0.0f, there.x - here.xMax(), here.x - there.xMax()});
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (!best) return false;
    FocusOn(events, *best);
    return true;
}

void FocusNavigator::Process(EventSystem& events) {
    NavigatorState& s = State();
    if (Input::pointerUsedThisFrame()) s.shown = false;
    if (KeysOrPadUsed()) s.shown = true;

    const float trigger = Gamepad::GetAxis(GamepadAxis::RightTrigger);
    const bool triggerPressed = trigger >= kTriggerPress && s.lastTrigger < kTriggerPress;
    s.lastTrigger = trigger;
    if (s.pointerHeld) {
        SteerPointer();
        FeedPadEscape(false);
        return;
    }
    if (s.shown) KeepFocusOnScreen(events);

    GameObject* selected = events.currentSelectedGameObject();
    const auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    const bool typing = field && field->isFocused();  // the field has the letters, space and arrows
    Selectable* focused = Focused(events);

    bool escapeTaken = false;
    if (Input::GetKeyDown("escape") || Gamepad::GetButtonDown(GamepadButton::B)) {
        escapeTaken = GoBack(events);
        if (escapeTaken) Input::ConsumeKeyDown("escape");
    }
    FeedPadEscape(escapeTaken);

    for (GamepadButton pad : {GamepadButton::X, GamepadButton::Y, GamepadButton::Start, GamepadButton::Back,
                              GamepadButton::LeftShoulder, GamepadButton::RightShoulder})
        if (Gamepad::GetButtonDown(pad)) PressShortcut(pad);

    const bool padA = Gamepad::GetButtonDown(GamepadButton::A);
    const bool space = !typing && Input::GetKeyDown("space");
    const bool submit = padA || space || (!typing && Input::GetKeyDown("return"));
    if (triggerPressed) {
        StartPointer();
        return;
    }
    if (submit) {
        // The UI took this press: a field that starts its edit must not read it as the edit's end.
        Input::ConsumeKeyDown("return");
        Input::ConsumeKeyDown("space");
        if (focused)
            Submit(events, *focused);
        else if (!CentreHoldsUi() && (padA || space))
            StartPointer();
        else
            FocusFirst(events);
        return;
    }
    if (Input::GetKeyDown("tab")) {
        Next(events, Input::GetKey("left shift") || Input::GetKey("right shift"));
        return;
    }
    if (const auto step = StepAsked(!typing)) {
        if (focused && focused->OnMove(*step)) {
            focusChanged().Raise(*focused);
            return;
        }
        Move(events, *step);
    }
}

void FocusNavigator::Reset() {
    NavigatorState& s = State();
    s = NavigatorState{};
}

}  // namespace yc
