/*
 * Reads the running executable's path from /proc, swaps its file name for the given one and calls
 * execv, which returns only on failure.
 */
#include "commands/SiblingProgram.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <limits.h>
#include <unistd.h>

namespace sm::app {

int becomeSiblingProgram(const char* name, char** argv)
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "slidemill: cannot find the program's folder: %s\n", std::strerror(errno));
        return 127;
    }
    // readlink adds no terminating zero, so the string is built from the length it returned.
    const std::string executable(self, std::size_t(length));
    const std::string path = executable.substr(0, executable.rfind('/') + 1) + name;
    ::execv(path.c_str(), argv);
    std::fprintf(stderr, "slidemill: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
    return 127;
}

} // namespace sm::app
