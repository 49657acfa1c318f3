/*
 * Turns descriptor numbers into paths that code opening files by name can use, and puts readable
 * names back into messages that quote such paths. A memory file is filled through the same write
 * loop before its path is set, so a path exists only once every byte is in.
 */
#include "tools/Descriptors.h"

#include <cctype>
#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

namespace Alnconv {

std::string descriptorPath(int fd) {
    static const bool procMounted = access("/proc/self/fd", X_OK) == 0;
    return (procMounted ? "/proc/self/fd/" : "/dev/fd/") + std::to_string(fd);
}

std::string withPathShownAs(const std::string& message, const std::string& path,
                            const std::string& shown) {
    std::string text;
    std::size_t from = 0;
    for (std::size_t at; (at = message.find(path, from)) != std::string::npos;) {
        std::size_t end = at + path.size();
        bool wholePath =
            end == message.size() || !std::isdigit(static_cast<unsigned char>(message[end]));
        text.append(message, from, at - from).append(wholePath ? shown : path);
        // The search resumes in the message, past the match, so a shown name that itself holds the
        // path is not replaced again.
        from = end;
    }
    return text.append(message, from, std::string::npos);
}

bool writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t done = write(fd, bytes, count);
        if (done < 0 && errno == EINTR)
            continue;
        // Zero counts as refusal too: retrying it could loop forever.
        if (done <= 0)
            return false;
        bytes += done;
        count -= static_cast<std::size_t>(done);
    }
    return true;
}

MemoryFile::MemoryFile(std::string_view bytes) {
    int fd = memfd_create("alnconv-input", MFD_CLOEXEC);
    if (fd < 0)
        return;
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        // close may overwrite errno, which the caller reads after made() returns false.
        int reason = errno;
        close(fd);
        errno = reason;
        return;
    }
    descriptor = fd;
    filePath = descriptorPath(fd);
}

MemoryFile::~MemoryFile() {
    if (made())
        close(descriptor);
}

} // namespace Alnconv
