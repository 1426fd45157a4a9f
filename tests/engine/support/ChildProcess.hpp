#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <thread>

namespace enginetest {

// What became of a child process: its exit status, or the signal that ended it.
struct ChildEnd {
    int status = -1;  // -1 when a signal ended it
    int signal = 0;
};

// Runs `body` in a forked child, which ends with the status `body` returns; nothing of the
// child (its files' limits, its crash) reaches the test's own process.
inline ChildEnd inChild(const std::function<int()>& body) {
    std::fflush(nullptr);  // or the child would write out what the test had buffered
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return {};
    }
    if (WIFSIGNALED(status)) {
        return {.status = -1, .signal = WTERMSIG(status)};
    }
    return {.status = WEXITSTATUS(status), .signal = 0};
}

// Runs `body` in a forked child and kills it with SIGKILL after `delay`; false when the child
// ended some other way (it is meant to run until killed).
inline bool killedAfter(std::chrono::microseconds delay, const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    if (child < 0) {
        return false;
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

// For the calling process, from now on: no file grows past `bytes`, and a write past it fails
// as it would on a full disk (even for root, whom a read-only folder does not stop).
inline void limitFileSize(std::size_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace enginetest
