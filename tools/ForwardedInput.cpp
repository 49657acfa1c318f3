#include "tools/ForwardedInput.h"

#include "common/TextInput.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Alnconv {

namespace {

bool startsGzip(const char* path) {
    unsigned char magic[2] = {0, 0};
    FileHandle file(std::fopen(path, "rb"));
    return file && std::fread(magic, 1, 2, file.get()) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
}

// Regular files that are not compressed need no forwarding; nor does a path that cannot be
// looked at, whose reader then fails as usual.
bool needsForwarding(const char* input) {
    struct stat info;
    if (std::strcmp(input, "-") == 0)
        return true;
    if (stat(input, &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return !S_ISREG(info.st_mode) || startsGzip(input);
}

// After a read from zlib: what made it stop early, or empty when the data ended well. zlib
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

// A source that stops early closes the pipe: the write then fails with EPIPE, which ends the
// forwarding, instead of ending the converter.
void ignoreBrokenPipeInThisThread() {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
}

} // namespace

ForwardedInput::~ForwardedInput() {
    std::string ignored;
    finishReading(ignored);
}

bool ForwardedInput::open(const char* input, std::string& problem) {
    inputName = input;
    heldPath = readPath = input;
    formatName = std::strcmp(input, "-") == 0 ? "" : input;
    return !needsForwarding(input) || readHead(input, problem);
}

// zlib reads data without the gzip magic as it is, so one way serves both kinds. One byte
// past the head tells an input that ends there from a longer one.
bool ForwardedInput::readHead(const char* input, std::string& problem) {
    const bool standardInput = std::strcmp(input, "-") == 0;
    int fd = standardInput ? dup(STDIN_FILENO) : ::open(input, O_RDONLY | O_CLOEXEC);
    GzHandle in(fd < 0 ? nullptr : gzdopen(fd, "rb"));
    if (!in) {
        problem = "cannot open " + quoted(input) + ": " + std::strerror(errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    gzbuffer(in.get(), 1 << 16);
    head.resize(headSize + 1);
    const int got = gzread(in.get(), head.data(), static_cast<unsigned>(head.size()));
    const std::string failure = gzProblem(in.get(), got < 0);
    if (!failure.empty()) {
        problem = "cannot read " + quoted(input) + ": " + failure;
        return false;
    }
    head.resize(static_cast<std::size_t>(got));
    held = std::make_unique<MemoryFile>(head);
    if (!held->made()) {
        problem = "cannot hold " + quoted(input) + " in memory: " + std::strerror(errno);
        return false;
    }
    heldPath = readPath = held->path();
    if (!standardInput && !gzdirect(in.get()))
        formatName = withoutGz(input);
    readOnce = head.size() > headSize;
    if (readOnce)
        rest = std::move(in);
    else
        head = std::string();
    return true;
}

bool ForwardedInput::startReading(std::string& problem) {
    if (!rest)
        return true;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        problem = "cannot make a pipe: " + std::string(std::strerror(errno));
        return false;
    }
    readEnd = ends[0];
    writeEnd = ends[1];
    // A larger pipe switches between the threads less often; the default serves too.
    fcntl(writeEnd, F_SETPIPE_SZ, 1 << 20);
    readPath = descriptorPath(readEnd);
    forwarder = std::thread([this] { forward(); });
    return true;
}

// The source's own bounds stop it on an endless or oversized input; it then closes its end
// and finishReading the converter's, which ends the forwarding.
void ForwardedInput::forward() {
    ignoreBrokenPipeInThisThread();
    bool taken = writeAll(writeEnd, head.data(), head.size());
    std::vector<char> block(1 << 16);
    int got = 0;
    while (taken &&
           (got = gzread(rest.get(), block.data(), static_cast<unsigned>(block.size()))) > 0)
        taken = writeAll(writeEnd, block.data(), static_cast<std::size_t>(got));
    if (taken)
        stopped = gzProblem(rest.get(), got < 0);
    close(writeEnd);
}

bool ForwardedInput::finishReading(std::string& problem) {
    if (readEnd < 0)
        return true;
    close(readEnd);
    readEnd = -1;
    forwarder.join();
    rest.reset();
    head = std::string();
    if (stopped.empty())
        return true;
    problem = "cannot read " + quoted(inputName.c_str()) + ": " + stopped;
    return false;
}

std::string ForwardedInput::underItsName(const std::string& message) const {
    if (readPath == inputName)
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
