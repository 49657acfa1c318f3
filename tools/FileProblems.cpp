/*
 * Finds out before any real work whether a path can be read or written, and gives the reason as
 * strerror text. Reading is tested by opening the file, writing only by asking about the path and
 * its folder, so nothing is created or truncated.
 */
#include "tools/FileProblems.h"

#include "common/TextInput.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Alnconv {

namespace {

// "a.fa" gives ".", "/a.fa" gives "/", "x/a.fa" gives "x".
std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string openProblem(const char* path) {
    FileHandle file(std::fopen(path, "rb"));
    if (!file)
        return std::strerror(errno);
    struct stat info;
    // Opening a folder for reading can succeed on Linux, so it has to be asked for separately.
    if (fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode))
        return std::strerror(EISDIR);
    return std::string();
}

// A file the folder takes no new file beside is written in place when it takes writes.
std::string createProblem(const char* path) {
    struct stat info;
    if (stat(path, &info) == 0 && S_ISDIR(info.st_mode))
        return std::strerror(EISDIR);
    const std::string folder = folderOf(path);
    if (stat(folder.c_str(), &info) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return std::strerror(ENOTDIR);
    if (access(folder.c_str(), W_OK | X_OK) == 0)
        return std::string();
    // Kept because the next access call may overwrite errno.
    const int reason = errno;
    return access(path, W_OK) == 0 ? std::string() : std::strerror(reason);
}

} // namespace Alnconv
