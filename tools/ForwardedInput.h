#ifndef ALNCONV_FORWARDEDINPUT_H
#define ALNCONV_FORWARDEDINPUT_H

#include "tools/Compression.h"
#include "tools/Descriptors.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace Alnconv {

// The converter's input as the sources, which open paths, can read it, with nothing written
// to disk and no more than its head held by the converter. A regular file is read where it
// is. Standard input ("-"), pipes, devices and compressed files (gzip, bzip2, xz or zstd,
// known by their magic bytes whatever the name) are read, decompressed, up to their first
// MiB: an input that ends there is held whole in a memory file, a regular file of the data's
// size that the sources read as often as they need; a longer one reaches the source through
// a pipe, its head and then the rest as a thread of its own reads it, so that it is read
// once and each reader's own bounds on input without a size hold. Compressed input is
// decompressed to its end even when the source stops early, so that a stream that is cut
// or corrupt after what the source read fails all the same.
class ForwardedInput {
public:
    // What is held to recognise the format and to read an input again.
    static constexpr std::size_t headSize = std::size_t(1) << 20;
    // What is held at most, for an input whose first MiB shows no format.
    static constexpr std::size_t largestHead = std::size_t(64) << 20;
    // How much of a compressed input is checked after its source stopped reading.
    static constexpr std::uint64_t checkedTail = std::uint64_t(1) << 30;

    ForwardedInput() = default;
    ~ForwardedInput();
    ForwardedInput(const ForwardedInput&) = delete;
    ForwardedInput& operator=(const ForwardedInput&) = delete;

    // False with problem set when the input could not be read; an input that cannot be
    // opened is left to the reader, which says so in its own words.
    bool open(const char* input, std::string& problem);

    // Holds more of an input read once, up to largestHead; false when there is nothing more
    // to hold, or with problem set when the input failed.
    bool holdMore(std::string& problem);

    // What the recognisers look at: the input, or all of it that is held.
    const char* headPath() const { return heldPath.c_str(); }
    // The name whose extension tells the format: the input's, without the ".gz" of a
    // compressed file; empty for standard input.
    const char* name() const { return formatName.c_str(); }
    // The input can be read more than once: it is a file or held whole.
    bool rereadable() const { return !rest && !forwarded; }

    // Makes path() ready for one read: for an input read once, starts forwarding it.
    bool startReading(std::string& problem);
    // What the sources read.
    const char* path() const { return readPath.c_str(); }
    // Ends the read once the source has closed its own descriptor; false with problem set
    // when the input itself failed on the way, so that what the source read was cut short.
    bool finishReading(std::string& problem);

    // The compressed input was checked to its end (not when its rest was longer than
    // checkedTail after its source stopped).
    bool checkedToEnd() const { return !tailTooLong; }

    // A reader's message with the path it read put back to the input's name.
    std::string underItsName(const std::string& message) const;

private:
    bool readHead(std::size_t size, std::string& problem);
    void forward();
    void checkTail();

    std::unique_ptr<Decompressor> rest; // the input after its head, while it is to be read
    std::string head;
    std::unique_ptr<MemoryFile> held;
    int readEnd = -1;
    int writeEnd = -1;
    std::thread forwarder;
    std::string stopped; // why the forwarder could not read the input to its end
    bool tailTooLong = false;
    bool forwarded = false; // read once, through the pipe

    std::string inputName;
    std::string heldPath;
    std::string readPath;
    std::string formatName;
};

} // namespace Alnconv

#endif
