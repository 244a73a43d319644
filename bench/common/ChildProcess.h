#pragma once
// One run of a program from start to exit, as a person starts it from a
// shell, for benchmarks that measure a whole command: its wall time, how it
// ended and the peak resident memory the kernel counted for it.

#include <QString>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace sm::bench {

struct ChildRun {
    bool ok = false;
    // Killed at its time limit.
    bool timedOut = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

// Runs the program (arguments[0], a path) with its output thrown away,
// offscreen and with the cache folder given. A run still going after
// `limitSeconds` is killed, and one that asks for more than
// `limitMegabytes` of address space is refused it (0: no limit), so that a
// runaway run cannot take the machine.
inline ChildRun runChild(const std::vector<std::string>& arguments, const QString& cacheHome, unsigned limitSeconds = 0,
                         unsigned limitMegabytes = 0)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("XDG_CACHE_HOME", cacheHome.toLocal8Bit().constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        if (limitSeconds > 0)
            ::alarm(limitSeconds);
        if (limitMegabytes > 0) {
            const rlimit space{rlim_t(limitMegabytes) << 20, rlim_t(limitMegabytes) << 20};
            ::setrlimit(RLIMIT_AS, &space);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    ChildRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.timedOut = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    return run;
}

} // namespace sm::bench
