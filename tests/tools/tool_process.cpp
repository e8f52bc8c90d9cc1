/*
 * Forks a child whose output and errors go into two pipes, and gathers both in one poll loop until
 * the tool closes them or the deadline passes. The argument lists are built before the fork, the
 * child sets up its descriptors and limits and then execs, and the parent waits for it only after
 * the pipes are done with. How the child ended goes into the same result as its text.
 */
#include "tests/tools/tool_process.h"

#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kord::testing {
namespace {

// The monotonic clock does not jump when the system time is set, so a deadline stays true. 12 s
// and 345,678,901 ns give 12345.
int64_t MonotonicMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// Argument and environment lists as exec takes them, built before the fork: the child of a
// process with threads may only call what is safe in a signal handler until it execs.
std::vector<char*> NullTerminated(const std::vector<std::string>& texts) {
    // The pointers lead into `texts`, which must outlive the result and stay unchanged. An empty
    // list still yields the closing null.
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Never returns: either exec replaces the process or it ends with 127. The descriptors made by
// dup2 stay open across exec, while the pipe ends they copy are close-on-exec.
[[noreturn]] void ExecChild(const std::vector<char*>& argv, const std::vector<char*>& envp,
                            const ToolRunOptions& options, int outFd, int errFd) {
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    // A tool that reads its standard input meets the end at once instead of waiting for a
    // terminal.
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    if (options.addressSpaceLimit > 0) {
        const rlimit limit{static_cast<rlim_t>(options.addressSpaceLimit),
                           static_cast<rlim_t>(options.addressSpaceLimit)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    // Runs after the redirection and the limit, so it may give up the rights those steps need. If
    // it changes the folder, a relative argv[0] is looked up from there.
    if (options.beforeExec) options.beforeExec();
    if (options.environment.empty())
        ::execv(argv[0], argv.data());
    else
        ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

}  // namespace

ToolRun RunTool(const std::vector<std::string>& arguments, const ToolRunOptions& options) {
    int outPipe[2];
    int errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) std::abort();
    const std::vector<char*> argv = NullTerminated(arguments);
    const std::vector<char*> envp = NullTerminated(options.environment);
    const pid_t child = ::fork();
    // The parent must close its own write ends next, or the pipes would never report their end and
    // each run would last until the deadline.
    if (child == 0) ExecChild(argv, envp, options, outPipe[1], errPipe[1]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    ToolRun run;
    // Both pipes are watched together: a tool blocked on a full error pipe would never finish the
    // output being read.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    const int64_t deadline = MonotonicMilliseconds() + int64_t{options.secondsAllowed} * 1000;
    int open = 2;
    while (open > 0) {
        // Worked out anew each round, so a tool that keeps printing cannot stretch its time.
        const int64_t left = deadline - MonotonicMilliseconds();
        if (left <= 0) {
            run.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        if (::poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            // poll skips a negative descriptor, which marks a finished pipe. A hang-up also sets
            // revents, so the read of 0 bytes that ends a pipe is reached.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) ::close(fd.fd);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

// GCC announces the sanitizer by a macro, Clang through __has_feature, which needs its own nested
// #if because other preprocessors cannot parse the call.
bool AddressSpaceLimitsApply() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

std::string ToolErrorText(int error) {
    const locale_t classic = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // Copied into a string before the locale is freed, since the returned pointer may not outlast
    // it.
    std::string text = ::strerror_l(error, classic);
    ::freelocale(classic);
    return text;
}

}  // namespace kord::testing
