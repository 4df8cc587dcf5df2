#pragma once
// A crash says what it was before the process ends: the signal and the call stack, on stderr (and so
// in a bug report's log). The signal then takes its normal course, so the exit status and a core dump
// are what they would have been.
//
// Sanitizer builds keep their own, fuller reports: there Install does nothing.
namespace yc {

class CrashReport {
public:
    // For SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT. Call it once, early in main.
    static void Install();
    // False in sanitizer builds.
    static bool Available();
};

}  // namespace yc
