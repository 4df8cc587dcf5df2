#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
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
    return yc::GameApp(std::move(options)).Run();
}
