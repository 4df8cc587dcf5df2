#include "engine/platform/CrashReport.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace yc {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;

void Say(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// Only calls that are safe in a signal handler: write, and backtrace, whose first call (which may load
// the unwinder) was made at Install.
void OnFatalSignal(int signal) {
    Say("yewcrest: fatal signal ");
    char number[12];
    int n = signal, i = sizeof number - 1;
    number[i] = '\0';
    do {
        number[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 && i > 0);
    Say(number + i);
    Say(" (");
    Say(sigabbrev_np(signal) ? sigabbrev_np(signal) : "?");
    Say("); the call stack:\n");
    void* frames[kMaxFrames];
    backtrace_symbols_fd(frames, backtrace(frames, kMaxFrames), STDERR_FILENO);
    // SA_RESETHAND put the default action back: the signal, raised again, ends the process as it would have.
    ::raise(signal);
}

}  // namespace

bool CrashReport::Available() { return !kSanitized; }

void CrashReport::Install() {
    if constexpr (kSanitized) return;
    void* warmUp[1];
    backtrace(warmUp, 1);
    struct sigaction action {};
    action.sa_handler = &OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace yc
