#pragma once

#include <string>
#include <vector>

// Runs this executable again as a child process and measures it from just before the spawn:
// until the child writes its ready byte, until it has ended, and its peak resident memory.
struct ChildFigures
{
    double readyMs = 0;
    double exitMs = 0;
    long peakRssKiB = 0; // wait4's ru_maxrss
    bool ok = false;     // ready byte seen and exit code 0
};

// `arguments` follow the program name; "--ready-fd=N" is appended, N the pipe's write end.
ChildFigures RunSelf(const std::vector<std::string>& arguments);
