/*
 * Suspending on a wait type records in the routine's promise the kind of wait, its deadline and
 * the frame it began in; nothing here resumes the routine.
 */
#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace yc {

void Coroutine::promise_type::unhandled_exception() {
    Debug::LogError("a coroutine threw; the game cannot go on safely");
    std::terminate();
}

static void Wait(Coroutine::Handle h, WaitKind kind, double until) {
    h.promise().wait = kind;
    h.promise().until = until;
    h.promise().frame = Time::frameCount();
}

// At game time 10, a wait of 2 seconds stores 12.
void WaitForSeconds::await_suspend(Coroutine::Handle h) const { Wait(h, WaitKind::GameTime, Time::time() + seconds); }
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    Wait(h, WaitKind::RealTime, Time::unscaledTime() + seconds);
}
// This wait and the two below have no deadline, so until is left 0.
void NextFrame::await_suspend(Coroutine::Handle h) const { Wait(h, WaitKind::NextFrame, 0); }
void EndOfFrame::await_suspend(Coroutine::Handle h) const { Wait(h, WaitKind::EndOfFrame, 0); }
void WaitForFixedUpdate::await_suspend(Coroutine::Handle h) const { Wait(h, WaitKind::FixedUpdate, 0); }

}  // namespace yc
