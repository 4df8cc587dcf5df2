#include "engine/platform/QuitSignals.h"

#include <signal.h>

#include <atomic>

#include "engine/platform/Application.h"

namespace yc {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> first{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Only lock-free stores and raise: nothing else is safe in a handler.
void OnQuitSignal(int signal) {
    int none = 0;
    if (first.compare_exchange_strong(none, signal)) {
        Application::Quit();
        return;
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    // Restarted, so a read or write under way when the signal comes does not fail for it.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

int QuitSignals::received() { return first.load(); }

}  // namespace yc
