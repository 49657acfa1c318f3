#include "io/OutputFile.h"

#include "io/UnfinishedFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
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

constexpr std::size_t suffixLength = 16;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new file is locked (flock) for as long as its save runs, so that a file of this name
// that nobody holds locked was left by a save that ended without cleaning up (SIGKILL, a
// power cut): one of ours, in the same folder, for the same target.
bool isLeftOverName(const char* name, const std::string& stem) {
    if (std::strncmp(name, stem.c_str(), stem.size()) != 0 ||
        std::strlen(name) != stem.size() + suffixLength)
        return false;
    for (const char* c = name + stem.size(); *c; ++c)
        if (!std::isxdigit(static_cast<unsigned char>(*c)) ||
            std::isupper(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

int openToLock(int folder, const char* name) {
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = openat(folder, name, O_RDONLY | flags);
    return fd >= 0 ? fd : openat(folder, name, O_WRONLY | flags);
}

// Removes the file when it is ours, no save holds it, and the name still leads to it.
void removeIfLeftOver(int folder, const char* name) {
    const int fd = openToLock(folder, name);
    if (fd < 0)
        return;
    struct stat opened, named;
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named))
        unlinkat(folder, name, 0);
    ::close(fd);
}

// What earlier saves to this target left behind.
void removeLeftOvers(const std::string& target) {
    DIR* folder = opendir(folderOf(target).c_str());
    if (!folder)
        return;
    const std::string stem = "." + baseOf(target) + ".";
    while (const dirent* entry = readdir(folder))
        if (isLeftOverName(entry->d_name, stem))
            removeIfLeftOver(dirfd(folder), entry->d_name);
    closedir(folder);
}

// Created exclusively with mode 0666 so that the kernel applies the umask, as to any new file,
// and locked at once. The name is listed in UnfinishedFiles before the file exists, so that
// a signal at any moment after finds it. A file that another save's clean-up removed between
// the creation and the lock (it found the name unlocked) is given up for another name.
// Saves may run in several threads at once: each has its own generator.
int createBeside(const std::string& target, std::string& name, int& slot) {
    thread_local std::mt19937_64 random(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::string stem = folderOf(target) + "/." + baseOf(target) + ".";
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        char suffix[suffixLength + 1];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        name = stem + suffix;
        slot = UnfinishedFiles::add(name.c_str());
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        struct stat info;
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &info) == 0 &&
            info.st_nlink > 0)
            return fd;
        const int error = errno;
        UnfinishedFiles::drop(slot);
        slot = -1;
        if (fd >= 0) {
            ::close(fd);
        } else if (error != EEXIST) {
            errno = error;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// A refused rename where the file itself takes writes: a folder with the sticky bit set,
// where only the owner of a file may replace it.
bool renameRefused(int error) {
    return error == EPERM || error == EACCES;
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
    // A link whose end is not the file the path reached is written in place. Without a link
    // the two names are one, and a difference is only another save renamed over the target
    // between the two looks: no reason to truncate it.
    struct stat info;
    if (exists && resolved != path &&
        (stat(resolved.c_str(), &info) != 0 || info.st_dev != asGiven.st_dev ||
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
    removeLeftOvers(resolved);
    descriptor = createBeside(resolved, temporary, unfinished);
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
    // The lock goes with the last descriptor of the new file: one stays open until the file
    // has its final name, so that no other save takes it for a left-over meanwhile.
    const int lockHolder = target.empty() ? -1 : dup(descriptor);
    const bool closed = ::close(descriptor) == 0;
    descriptor = -1;
    bool ok = closed && !writeFailed;
    bool renamed = false;
    if (ok && !target.empty()) {
        renamed = std::rename(temporary.c_str(), target.c_str()) == 0;
        if (!renamed)
            ok = renameRefused(errno) && copyOverTarget();
    }
    if (!temporary.empty() && !renamed)
        unlink(temporary.c_str());
    if (lockHolder >= 0)
        ::close(lockHolder);
    UnfinishedFiles::drop(unfinished);
    unfinished = -1;
    temporary.clear();
    target.clear();
    buffer.reset();
    return ok;
}

// Where the target may not be replaced, its contents are: the new file, complete by now, is
// copied into it in place, as a plain open would write it. Only a failure here can leave the
// target partly written.
bool OutputFile::copyOverTarget() {
    const int from = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    descriptor = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = descriptor >= 0;
    while (ok) {
        const ssize_t got = ::read(from, buffer.get(), capacity);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        writeOut(buffer.get(), static_cast<std::size_t>(got));
        ok = !writeFailed;
    }
    ::close(from);
    if (descriptor >= 0 && ::close(descriptor) != 0)
        ok = false;
    descriptor = -1;
    return ok;
}

void OutputFile::abandon() {
    if (descriptor >= 0)
        ::close(descriptor);
    if (!temporary.empty())
        unlink(temporary.c_str());
    UnfinishedFiles::drop(unfinished);
    unfinished = -1;
    descriptor = -1;
    temporary.clear();
    target.clear();
    buffer.reset();
    capacity = used = 0;
    writeFailed = false;
}

} // namespace Zent
