#pragma once
// Playing without a pointer: a gamepad or the keyboard moves a focus over the widgets on screen and
// presses them, and in play steers a pointer of its own. The focus is the event system's selected
// object; only widgets a pointer could press count (active, interactable, navigable, on an active
// canvas, not covered by a panel drawn over them).
//
// Once a frame, at the start of the event system's turn and so before the pointer is handled:
//  - Tab / Shift+Tab go to the next / previous widget in screen order (rows top to bottom, each left
//    to right, wrapping); the arrow keys, the d-pad and the left stick go to the nearest widget that
//    way; held, they step again after kRepeatDelaySeconds. A focused slider takes left and right as steps
//    of a tenth of its range.
//  - Return, Space or A press the focused widget. B or Escape close an open drop-down list, else press
//    the back button on screen (Button::isBackButton), and that press of Escape is taken; B with no
//    back button on screen is Escape for the game.
//  - A button with a gamepad shortcut (Button::padShortcut) on screen is pressed by that pad button;
//    pressed through the focus, it gives the focus up, so Space and A go back to the game.
//  - The pointer of the pad and keys: the right trigger, and A or Space when nothing is focused and the
//    screen's centre holds no UI, press it at the screen's centre; while held the right stick (or the
//    left, the d-pad, the arrow keys) drags it at kPointerSpeed, and letting go releases it. The game
//    sees the same press, drag and release as from the mouse, in the same units.
//  - When the focused widget goes (hidden, covered by a panel) the focus moves to the widget it came
//    from if that is back on screen, else to the first on screen.
// The focus is drawn (rimScreenRect) only while the pad or the keyboard was used last; the mouse
// moving or pressing hides it.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Selectable.h"

namespace yc {

class EventSystem;

class FocusNavigator {
public:
    using Direction = MoveDirection;

    // Full stick or a held arrow key moves the pad's pointer this far a second, in fractions of the
    // screen, in real time.
    static constexpr float kPointerSpeed = 0.5f;
    // The trigger counts as pressed past this.
    static constexpr float kTriggerPress = 0.5f;
    // A direction held this long (real time) steps again, and then every kRepeatEverySeconds.
    static constexpr float kRepeatDelaySeconds = 0.4f;
    static constexpr float kRepeatEverySeconds = 0.1f;

    // Called by the event system at the start of its turn.
    static void Process(EventSystem& events);

    // Raised when the navigation moved the focus, when it stepped the focused slider, flipped the focused
    // switch, or a press left the focus elsewhere (a list's pick).
    static Event<Selectable&>& focusChanged();

    // True while the pad or the keyboard was used last.
    static bool focusShown();
    // The focused widget's bounds in screen pixels (origin bottom left), while the focus is shown.
    static std::optional<Rect> rimScreenRect();
    // True while the pad or keys hold the pointer pressed.
    static bool pointerHeld();

    // Moves the focus as the keys and pad do; false when there was nowhere to go.
    static bool Move(EventSystem& events, Direction direction);
    static bool Next(EventSystem& events, bool backwards);
    // True when the widget is where a pointer could press it now.
    static bool IsOnScreen(const Selectable& widget);

    static void Reset();
};

}  // namespace yc
