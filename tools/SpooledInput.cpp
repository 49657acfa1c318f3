#include "tools/SpooledInput.h"

#include "tools/TextInput.h"

#include <zlib.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Alnconv {

namespace {

struct GzCloser {
    void operator()(gzFile file) const { gzclose(file); }
};
using GzHandle = std::unique_ptr<gzFile_s, GzCloser>;

bool startsGzip(const char* path) {
    unsigned char magic[2] = {0, 0};
    FileHandle file(std::fopen(path, "rb"));
    return file && std::fread(magic, 1, 2, file.get()) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
}

// Regular files that are not compressed need no copy; nor does a path that cannot be
// looked at, whose reader then fails as usual.
bool needsSpool(const char* input) {
    struct stat info;
    if (std::strcmp(input, "-") == 0)
        return true;
    if (stat(input, &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return !S_ISREG(info.st_mode) || startsGzip(input);
}

// After the copy loop: what made zlib stop early, or empty when the data ended well. zlib
// names the descriptor ahead of its message, which says nothing to the user.
std::string gzProblem(gzFile file, bool failed) {
    int code = Z_OK;
    const char* text = gzerror(file, &code);
    if (code == Z_ERRNO)
        return std::strerror(errno);
    if (!failed && code != Z_BUF_ERROR)
        return std::string();
    const char* afterPath = std::strstr(text, ": ");
    return text[0] == '<' && afterPath ? afterPath + 2 : text;
}

std::string withoutGz(const char* input) {
    std::size_t length = std::strlen(input);
    if (length > 3 && strcasecmp(input + length - 3, ".gz") == 0)
        length -= 3;
    return std::string(input, length);
}

std::string quoted(const char* text) {
    return "'" + std::string(text) + "'";
}

} // namespace

bool SpooledInput::open(const char* input, std::string& problem) {
    inputName = input;
    readPath = input;
    formatName = std::strcmp(input, "-") == 0 ? "" : input;
    return !needsSpool(input) || spool(input, problem);
}

// zlib reads data without the gzip magic as it is, so one copy serves both kinds.
bool SpooledInput::spool(const char* input, std::string& problem) {
    const bool standardInput = std::strcmp(input, "-") == 0;
    int fd = standardInput ? dup(STDIN_FILENO) : ::open(input, O_RDONLY | O_CLOEXEC);
    GzHandle in(fd < 0 ? nullptr : gzdopen(fd, "rb"));
    if (!in) {
        problem = "cannot open " + quoted(input) + ": " + std::strerror(errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    scratch = std::make_unique<ScratchFile>();
    if (!scratch->made()) {
        problem = "cannot make a temporary file: " + std::string(std::strerror(errno));
        return false;
    }
    gzbuffer(in.get(), 1 << 16);
    char block[1 << 16];
    int got;
    while ((got = gzread(in.get(), block, sizeof block)) > 0)
        if (!writeAll(scratch->fd(), block, static_cast<std::size_t>(got))) {
            problem =
                "cannot copy " + quoted(input) + " to a temporary file: " + std::strerror(errno);
            return false;
        }
    const std::string stopped = gzProblem(in.get(), got < 0);
    if (!stopped.empty()) {
        problem = "cannot read " + quoted(input) + ": " + stopped;
        return false;
    }
    readPath = scratch->path();
    if (!standardInput && !gzdirect(in.get()))
        formatName = withoutGz(input);
    return true;
}

std::string SpooledInput::underItsName(const std::string& message) const {
    if (!scratch)
        return message;
    std::string text;
    std::size_t from = 0;
    for (std::size_t at; (at = message.find(readPath, from)) != std::string::npos;) {
        std::size_t end = at + readPath.size();
        bool wholePath =
            end == message.size() || !std::isdigit(static_cast<unsigned char>(message[end]));
        text.append(message, from, at - from).append(wholePath ? inputName : readPath);
        from = end;
    }
    return text.append(message, from, std::string::npos);
}

} // namespace Alnconv
