/*
 * Makes a temporary file that lives on by its open descriptor alone: the constructor creates and
 * unlinks it, descriptorPath() gives readers a path to it, and writeAll() fills it.
 */
#include "tools/ScratchFile.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace Alnconv {

std::string descriptorPath(int fd) {
    static const bool procMounted = access("/proc/self/fd", X_OK) == 0;
    return (procMounted ? "/proc/self/fd/" : "/dev/fd/") + std::to_string(fd);
}

bool writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t done = write(fd, bytes, count);
        if (done < 0 && errno == EINTR)
            continue;
        // A write that takes nothing counts as a refusal, or the loop could go round forever.
        if (done <= 0)
            return false;
        bytes += done;
        count -= static_cast<std::size_t>(done);
    }
    return true;
}

ScratchFile::ScratchFile() {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir && *dir ? dir : "/tmp") + "/alnconv-XXXXXX";
    int fd = mkstemp(name.data());
    if (fd < 0)
        return;
    unlink(name.c_str());
    descriptor = fd;
    filePath = descriptorPath(fd);
}

ScratchFile::~ScratchFile() {
    if (made())
        close(descriptor);
}

} // namespace Alnconv
