// A crash names its signal and shows where it happened, then ends the process by that signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/platform/CrashReport.h"

namespace yc {
namespace {

struct Crashed {
    int signal = 0;
    std::string said;
};

Crashed CrashWith(int signal) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        CrashReport::Install();
        ::raise(signal);
        ::_exit(0);  // not reached: the signal ends the child
    }
    ::close(out[1]);
    Crashed crashed;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) crashed.said.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    crashed.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return crashed;
}

TEST(CrashReport, ACrashIsNamedWithItsStackAndStillEndsByItsSignal) {
    if (!CrashReport::Available()) GTEST_SKIP() << "sanitizer builds keep their own crash reports";
    for (const auto& [signal, name] : {std::pair{SIGSEGV, "SEGV"}, std::pair{SIGABRT, "ABRT"}}) {
        SCOPED_TRACE(name);
        const Crashed crashed = CrashWith(signal);
        EXPECT_EQ(crashed.signal, signal);
        EXPECT_NE(crashed.said.find("yewcrest: fatal signal " + std::to_string(signal) + " (" + name + ")"),
                  std::string::npos)
            << crashed.said;
        EXPECT_NE(crashed.said.find("the call stack:\n"), std::string::npos);
        // At least one frame line follows the heading.
        EXPECT_GT(crashed.said.size(), crashed.said.find("the call stack:\n") + 20) << crashed.said;
    }
}

}  // namespace
}  // namespace yc
