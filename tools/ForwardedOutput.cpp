#include "tools/ForwardedOutput.h"

#include "tools/Descriptors.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Alnconv {

ForwardedOutput::ForwardedOutput(Sink sink) : sink(std::move(sink)) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    readEnd = ends[0];
    writeEnd = ends[1];
    // A larger pipe switches between the threads less often; the default serves too.
    fcntl(writeEnd, F_SETPIPE_SZ, 1 << 20);
    pipePath = descriptorPath(writeEnd);
    forwarder = std::thread([this] { forward(); });
}

ForwardedOutput::ForwardedOutput(int target)
    : ForwardedOutput([target](const char* bytes, std::size_t count) {
          return writeAll(target, bytes, count);
      }) {}

ForwardedOutput::~ForwardedOutput() {
    finish();
}

// Once the sink refuses a byte, the rest is read and dropped, so that the source never
// waits on a full pipe and fails in its own words.
void ForwardedOutput::forward() {
    std::vector<char> block(1 << 18);
    for (;;) {
        ssize_t got = read(readEnd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        delivered = delivered && sink(block.data(), static_cast<std::size_t>(got));
    }
}

bool ForwardedOutput::finish() {
    if (writeEnd >= 0) {
        close(writeEnd);
        writeEnd = -1;
        forwarder.join();
        close(readEnd);
        readEnd = -1;
    }
    return delivered;
}

std::string pathInPlace(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)))
        return std::string();
    std::string path = descriptorPath(fd);
    if (S_ISCHR(info.st_mode))
        return path;
    // An unnamed pipe's link names no file; opening it never waits for a reader.
    char link[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), link, sizeof link);
    const bool unnamed = length > 5 && std::strncmp(link, "pipe:", 5) == 0;
    return unnamed ? path : std::string();
}

} // namespace Alnconv
