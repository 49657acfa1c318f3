#include "tools/ForwardedInput.h"

#include "common/TextInput.h"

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

// Regular files that are not compressed need no forwarding; nor does a path that cannot be
// looked at, whose reader then fails as usual.
bool needsForwarding(const char* input) {
    struct stat info;
    if (std::strcmp(input, "-") == 0)
        return true;
    if (stat(input, &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return !S_ISREG(info.st_mode) || compressionOfFile(input) != Compression::None;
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
    if (!needsForwarding(input))
        return true;
    const int fd = formatName.empty() ? dup(STDIN_FILENO) : ::open(input, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open " + quoted(input) + ": " + std::strerror(errno);
        return false;
    }
    rest = std::make_unique<Decompressor>(fd);
    if (rest->compressed() && !formatName.empty())
        formatName = withoutCompressionExtension(input);
    return readHead(headSize, problem);
}

bool ForwardedInput::holdMore(std::string& problem) {
    return rest && head.size() < largestHead && readHead(largestHead, problem);
}

// One byte past the size tells an input that ends there from a longer one, which is held
// in part and read once.
bool ForwardedInput::readHead(std::size_t size, std::string& problem) {
    const std::size_t wanted = size + 1;
    std::size_t got = head.size();
    head.resize(wanted);
    long count = 1;
    while (got < wanted && (count = rest->read(head.data() + got, wanted - got)) > 0)
        got += static_cast<std::size_t>(count);
    head.resize(got);
    if (count < 0) {
        problem = "cannot read " + quoted(inputName.c_str()) + ": " + rest->problem();
        return false;
    }
    held = std::make_unique<MemoryFile>(head);
    if (!held->made()) {
        problem =
            "cannot hold " + quoted(inputName.c_str()) + " in memory: " + std::strerror(errno);
        return false;
    }
    heldPath = readPath = held->path();
    if (got < wanted) {
        rest.reset();
        head = std::string();
    }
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
    forwarded = true;
    forwarder = std::thread([this] { forward(); });
    return true;
}

// The source's own bounds stop it on an endless or oversized input; it then closes its end
// and finishReading the converter's, which ends the forwarding.
void ForwardedInput::forward() {
    ignoreBrokenPipeInThisThread();
    bool taken = writeAll(writeEnd, head.data(), head.size());
    std::vector<char> block(1 << 16);
    long got = 0;
    while (taken && (got = rest->read(block.data(), block.size())) > 0)
        taken = writeAll(writeEnd, block.data(), static_cast<std::size_t>(got));
    close(writeEnd);
    if (got < 0)
        stopped = rest->problem();
    else if (!taken && rest->compressed())
        checkTail();
}

// What the source did not read is decompressed and dropped, within a bound: a small stream
// may inflate without end.
void ForwardedInput::checkTail() {
    std::vector<char> block(1 << 16);
    std::uint64_t checked = 0;
    long got = 0;
    while (checked <= checkedTail && (got = rest->read(block.data(), block.size())) > 0)
        checked += static_cast<std::uint64_t>(got);
    tailTooLong = got > 0;
    if (got < 0)
        stopped = rest->problem();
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
    return readPath == inputName ? message : withPathShownAs(message, readPath, inputName);
}

} // namespace Alnconv
