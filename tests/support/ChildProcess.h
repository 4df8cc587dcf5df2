#pragma once
// Starting the real programs from a test: a child with its own arguments and environment, its output in
// a file, and waiting for it with a time limit.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace yc::test {

// Starts args[0] with `args`; with exactly `env` when given, else this process's environment. Its stdout
// and stderr go to `output`, emptied before the child starts (so a reader never sees an earlier run's).
pid_t StartProgram(std::vector<std::string> args, std::optional<std::vector<std::string>> env,
                   const std::filesystem::path& output);

// The exit status; -1 after a signal, or when the program did not end within `limit` (it is then killed).
int WaitForExit(pid_t pid, std::chrono::milliseconds limit);

}  // namespace yc::test
