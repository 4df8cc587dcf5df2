#pragma once
// Tells subscribers when the app goes to the background or comes back, as the phone's app
// lifecycle does. The network's full-screen ads send the app to the background while they are
// up; the window player may report its own minimise and restore through Raise.
//
// Subscribers are called on the network's thread, in subscription order; a subscriber that
// touches the engine hands its work to MainThreadExecutor.
#include <functional>

namespace yc {

enum class AppState { Background, Foreground };

class AppStateEventNotifier {
public:
    using Handler = std::function<void(AppState)>;
    // Thread-safe; each call adds one more subscription.
    static void Subscribe(Handler handler);
    static int subscriptionCount();
    // Delivers the change to every subscriber on the network's thread.
    static void Raise(AppState state);
    static void Clear();
};

}  // namespace yc
