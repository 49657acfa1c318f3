#include "io/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <random>

namespace Zent {

namespace {

constexpr std::size_t bufferSize = std::size_t(1) << 20;
constexpr int linkHops = 40;
constexpr int nameAttempts = 100;

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// A descriptor path stands for whatever the descriptor holds (a pipe, a terminal, a file
// already unlinked): what its link names is no place to write.
bool isDescriptorPath(const std::string& path) {
    return startsWith(path, "/proc/") || startsWith(path, "/dev/fd/");
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows the symbolic links of the last component to the file they lead to; false when the
// path is written in place (a descriptor path, or links that do not end).
bool followLinks(std::string& path) {
    for (int hop = 0; hop < linkHops; ++hop) {
        if (isDescriptorPath(path))
            return false;
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        char link[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), link, sizeof link);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof link)
            return false;
        const std::string next(link, static_cast<std::size_t>(length));
        path = next[0] == '/' ? next : folderOf(path) + "/" + next;
    }
    return false;
}

std::string baseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Created exclusively with mode 0666 so that the kernel applies the umask, as to any new file.
// Saves may run in several threads at once: each has its own generator.
int createBeside(const std::string& target, std::string& name) {
    thread_local std::mt19937_64 random(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::string stem = folderOf(target) + "/." + baseOf(target) + ".";
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        name = stem + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

OutputFile::~OutputFile() {
    abandon();
}

bool OutputFile::open(const char* path) {
    abandon();
    std::string resolved = path;
    struct stat asGiven;
    const bool exists = stat(path, &asGiven) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // A path with no file name at its end opens no file beside one; in place it fails.
    if (!followLinks(resolved) || resolved.empty() || resolved.back() == '/')
        return openInPlace(path);
    struct stat info;
    if (exists && (stat(resolved.c_str(), &info) != 0 || info.st_dev != asGiven.st_dev ||
                   info.st_ino != asGiven.st_ino))
        return openInPlace(path);
    if (exists && S_ISDIR(asGiven.st_mode))
        return false;
    if (exists && !S_ISREG(asGiven.st_mode))
        return openInPlace(path);
    // Replacing a file the caller may not write would bypass its permissions.
    if (exists && faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) != 0)
        return false;
    if (openBeside(resolved, exists ? &asGiven : nullptr))
        return true;
    // Only a folder that takes no new file leaves writing in place; no other failure to make
    // the new file is a reason to truncate the old one.
    return (errno == EACCES || errno == EPERM) && openInPlace(path);
}

bool OutputFile::openInPlace(const char* path) {
    descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    buffer.reset(new char[bufferSize]);
    capacity = bufferSize;
    return true;
}

// The new file takes the permissions of the one it replaces; false with errno set when it
// cannot be made.
bool OutputFile::openBeside(const std::string& resolved, const struct stat* replaced) {
    descriptor = createBeside(resolved, temporary);
    if (descriptor < 0) {
        temporary.clear();
        return false;
    }
    target = resolved;
    if (replaced)
        fchmod(descriptor, replaced->st_mode & 07777);
    buffer.reset(new char[bufferSize]);
    capacity = bufferSize;
    return true;
}

void OutputFile::writeOut(const char* bytes, std::size_t count) {
    while (count > 0 && !writeFailed) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            writeFailed = true;
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void OutputFile::drain() {
    writeOut(buffer.get(), used);
    used = 0;
}

// What does not fit fills the buffer first; a remainder of a whole buffer or more goes
// straight to the file.
void OutputFile::writeLarge(const char* text, std::size_t count) {
    const std::size_t room = capacity - used;
    std::memcpy(buffer.get() + used, text, room);
    used = capacity;
    drain();
    text += room;
    count -= room;
    if (count >= capacity) {
        writeOut(text, count);
        return;
    }
    std::memcpy(buffer.get(), text, count);
    used = count;
}

bool OutputFile::finish() {
    if (descriptor < 0)
        return false;
    drain();
    const bool closed = ::close(descriptor) == 0;
    descriptor = -1;
    bool ok = closed && !writeFailed;
    if (ok && !target.empty())
        ok = std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok && !temporary.empty())
        unlink(temporary.c_str());
    temporary.clear();
    target.clear();
    buffer.reset();
    return ok;
}

void OutputFile::abandon() {
    if (descriptor >= 0)
        ::close(descriptor);
    if (!temporary.empty())
        unlink(temporary.c_str());
    descriptor = -1;
    temporary.clear();
    target.clear();
    buffer.reset();
    capacity = used = 0;
    writeFailed = false;
}

} // namespace Zent
