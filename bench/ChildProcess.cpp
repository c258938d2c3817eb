/*
 * Spawns the running executable again with a pipe for its ready byte and times it on a steady
 * clock. One blocking read marks readiness, then wait4 marks the end and brings the memory figure.
 * If the pipe or the spawn fails, the figures come back with ok still false.
 */
#include "ChildProcess.h"

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

ChildFigures RunSelf(const std::vector<std::string>& arguments)
{
    ChildFigures figures;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return figures;
    const int readEnd = pipeEnds[0];
    const int writeEnd = pipeEnds[1];

    // The child gets the write end as a descriptor of its own, without close-on-exec.
    constexpr int kChildReadyFd = 3;
    std::vector<std::string> args{"/proc/self/exe"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    args.push_back("--ready-fd=" + std::to_string(kChildReadyFd));
    std::vector<char*> argv;
    // These pointers reach into the strings of args, which must stay unchanged until the spawn.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, kChildReadyFd);
    // Qt's notes about the offscreen platform would drown the figures.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(writeEnd);
    if (spawned != 0) {
        ::close(readEnd);
        return figures;
    }

    char ready = 0;
    // The parent's write end is closed by now, so a child that ends without writing gives end of
    // file here instead of blocking the read for good.
    const bool sawReady = ::read(readEnd, &ready, 1) == 1;
    // Taken even when no byte came, so the time means readiness only if ok is set.
    figures.readyMs = MsSince(start);
    ::close(readEnd);

    int status = 0;
    rusage usage{};
    const pid_t ended = ::wait4(child, &status, 0, &usage);
    figures.exitMs = MsSince(start);
    figures.peakRssKiB = usage.ru_maxrss;
    // A child killed by a signal fails WIFEXITED, whatever it wrote before.
    figures.ok = sawReady && ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}
