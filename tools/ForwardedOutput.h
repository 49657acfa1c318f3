#ifndef ALNCONV_FORWARDEDOUTPUT_H
#define ALNCONV_FORWARDEDOUTPUT_H

#include <string>
#include <thread>

namespace Alnconv {

// A path that the sources, which write to paths, can write to, whose bytes go on to an open
// descriptor as they come: the write end of a pipe, read by a thread of its own. Nothing
// lands on disk, and a descriptor that refuses bytes (a full disk, a closed pipe) is told
// apart from the source's own failures. The descriptor is written where it stands: a file
// opened for appending is appended to, never truncated.
class ForwardedOutput {
public:
    explicit ForwardedOutput(int target);
    ~ForwardedOutput();
    ForwardedOutput(const ForwardedOutput&) = delete;
    ForwardedOutput& operator=(const ForwardedOutput&) = delete;

    // False when no pipe could be made; errno then says why.
    bool made() const { return writeEnd >= 0; }
    const std::string& path() const { return pipePath; }
    // Ends the output once the source has closed its own descriptor; true when every byte
    // reached the target.
    bool finish();

private:
    void forward();

    int target;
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
