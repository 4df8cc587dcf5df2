// Handlers may change the event they are called from.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UIEvent.h"

namespace yc {
namespace {

// Checks that a handler can change its own event while it is being invoked: an added listener
// waits for the next invoke, while clearing also silences the listeners that have not yet run.
TEST(UIEvent, HandlersAddedOrClearedDuringAnInvokeTakeEffectAfterIt) {
    UIEvent<int> changed;
    std::string calls;
    changed.AddListener([&](int v) {
        calls += "a" + std::to_string(v);
        changed.AddListener([&](int w) { calls += "late" + std::to_string(w); });
    });
    changed.AddListener([&](int v) { calls += "b" + std::to_string(v); });
    changed.Invoke(1);
    EXPECT_EQ(calls, "a1b1") << "a handler added while the event runs waits for the next one";

    calls.clear();
    UIEvent<> click;
    click.AddListener([&] {
        calls += "first";
        click.RemoveAllListeners();
    });
    click.AddListener([&] { calls += "second"; });
    click.Invoke();
    // Runs with no listeners left, so it must add no second "first".
    click.Invoke();
    EXPECT_EQ(calls, "first") << "clearing stops the rest of this call and every later one";
    EXPECT_EQ(click.listenerCount(), 0u);
}

}  // namespace
}  // namespace yc
