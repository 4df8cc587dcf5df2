/*
 * Runs a program as a child process by fork and exec, its output sent to a file, and polls for its
 * end against a deadline. The pid from StartProgram goes to WaitForExit, which also reaps the
 * child.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace yc::test {

pid_t StartProgram(std::vector<std::string> args, std::optional<std::vector<std::string>> env,
                   const std::filesystem::path& output) {
    // These pointers borrow the strings' own buffers, so args and env must stay unchanged until
    // exec; both arrays end in a null pointer, as exec requires.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (env) {
        for (std::string& e : *env) envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        if (env)
            ::execve(argv[0], argv.data(), envp.data());
        else
            ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fd);
    return pid;
}

int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG, 0 means still running; past the limit the child is killed and reaped, leaving
    // no zombie.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace yc::test
