#ifndef ALNCONV_FORWARDEDOUTPUT_H
#define ALNCONV_FORWARDEDOUTPUT_H

#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace Alnconv {

// A path that the sources, which write to paths, can write to, whose bytes go on to a sink
// as they come: the write end of a pipe, read by a thread of its own. Nothing lands on disk,
// and a sink that refuses bytes (a full disk, a closed pipe) is told apart from the source's
// own failures. A descriptor is written where it stands: a file opened for appending is
// appended to, never truncated.
class ForwardedOutput {
public:
    // Takes bytes; false when it refuses them.
    using Sink = std::function<bool(const char*, std::size_t)>;
    explicit ForwardedOutput(Sink sink);
    // The bytes go to the descriptor.
    explicit ForwardedOutput(int target);
    ~ForwardedOutput();
    ForwardedOutput(const ForwardedOutput&) = delete;
    ForwardedOutput& operator=(const ForwardedOutput&) = delete;

    // False when no pipe could be made; errno then says why.
    bool made() const { return writeEnd >= 0; }
    const std::string& path() const { return pipePath; }
    // Ends the output once the source has closed its own descriptor; true when every byte
    // reached the sink.
    bool finish();

private:
    void forward();

    Sink sink;
    int readEnd = -1;
    int writeEnd = -1;
    std::string pipePath;
    std::thread forwarder;
    bool delivered = true;
};

// The descriptor's own path when it opens onto the output the descriptor writes, as it stands
// and at no risk, so that writers may be given it instead of a pipe: a character device or an
// unnamed pipe. Empty otherwise: a regular file would be truncated or lose its appending, a
// named pipe could wait for a reader that has gone, and a socket opens by no path.
std::string pathInPlace(int fd);

} // namespace Alnconv

#endif
