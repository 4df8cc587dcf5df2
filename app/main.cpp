#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/ErrorLine.h"
#include "app/GameApp.h"
#include "engine/platform/Application.h"
#include "engine/platform/CrashReport.h"
#include "engine/platform/QuitSignals.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/PlacementAds.h"

namespace {

// $YEWCREST_ADS is an argument given another way: a bad one is refused like a bad --ads.
yc::Result<> CheckAdsFromEnvironment(const yc::CommandLine& options) {
    const char* env = std::getenv("YEWCREST_ADS");
    if (options.ads || !env) return {};
    yc::AdNetworkSettings first, second;
    if (yc::Result<> parsed = yc::PlacementAds::ParseSettings(env, first, second); !parsed)
        return yc::Fail("$YEWCREST_ADS: " + parsed.Error());
    return {};
}

// The speech library's output layer connects to the sound server (making its runtime files in the
// home and temporary folders) even though the game only takes samples from it. A headless run plays
// through no sound server, so it is pointed at none, before any thread that could read the
// environment exists.
void KeepSpeechOffTheSoundServer() { ::setenv("PULSE_SERVER", "unix:/nonexistent/yewcrest-headless", 1); }

// With no session bus named, the display library's D-Bus client (screensaver and input-method calls)
// has libdbus fork an "autolaunch" helper out of this already threaded process; such a child can hang
// before it runs anything (seen under the address sanitizer, the window then never opens), and a bus
// started that way has no screensaver or input method on it. So a missing bus is named as one that
// is not there, and the calls fail at once. Before any thread exists, as the environment must be.
void KeepOffAnAutolaunchedSessionBus() {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/yewcrest-no-session-bus", 0);
}

}  // namespace

int main(int argc, char** argv) {
    // A write to a socket or pipe whose other end is gone (the display's connection when the X server
    // dies) fails with an error the caller handles, instead of ending the game before it can save.
    std::signal(SIGPIPE, SIG_IGN);
    // Before anything else, so a quit asked for during the start still saves.
    yc::QuitSignals::Install();
    yc::CrashReport::Install();
    yc::CommandLine options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    yc::Result<> parsed = yc::CommandLine::Parse(args, options);
    if (parsed && !options.help && !options.version) parsed = CheckAdsFromEnvironment(options);
    if (!parsed) {
        yc::ErrorLine::Print(parsed.Error());
        return 2;
    }
    if (options.help) {
        std::fputs(yc::CommandLine::Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("yewcrest %s\n", yc::Application::version().c_str());
        return 0;
    }
    if (options.headless) KeepSpeechOffTheSoundServer();
    KeepOffAnAutolaunchedSessionBus();
    return yc::GameApp(std::move(options)).Run();
}
