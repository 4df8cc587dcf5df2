#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/platform/Application.h"
#include "engine/platform/CrashReport.h"

int main(int argc, char** argv) {
    // A write to a socket or pipe whose other end is gone (the display's connection when the X server
    // dies) fails with an error the caller handles, instead of ending the game before it can save.
    std::signal(SIGPIPE, SIG_IGN);
    yc::CrashReport::Install();
    yc::CommandLine options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto error = yc::CommandLine::Parse(args, options)) {
        std::fprintf(stderr, "yewcrest: %s\n", error->c_str());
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
    return yc::GameApp(std::move(options)).Run();
}
