#ifndef ZENT_SAL_LINEFILE_H
#define ZENT_SAL_LINEFILE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace Sal {

// The lines of a file, read a block at a time; a line ends at LF, CR LF or a lone CR.
class LineFile {
public:
    // The longest line read from a pipe or a device, which states no size: longer means the
    // input is no text of ours, and growing the line further would only exhaust memory.
    static constexpr std::size_t unsizedLineCap = std::size_t(256) << 20;
    // The most read of such input in all: an endless run of short lines ends too.
    static constexpr std::int64_t unsizedInputCap = std::int64_t(256) << 20;
    // Bytes the block holds past its end, so that whole 16-byte loads never leave it.
    static constexpr std::size_t slack = 16;

    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile();

    // False when the file cannot be opened for reading or is a directory.
    bool open(const std::string& path);
    // The next line without its line end, valid until the next call, followed in memory by
    // at least `slack` readable bytes; false at the end of the file, after a read error and
    // for a line of unsized input longer than unsizedLineCap. A last line without a line end
    // counts.
    bool next(std::string_view& line);
    bool hasError() const { return readError; }
    bool lineTooLong() const { return tooLong; }
    bool inputTooLong() const { return pastCap; }
    // Bytes after the current position of a regular file, else -1.
    std::int64_t remaining() const { return fileSize < 0 ? -1 : fileSize - consumed(); }
    // Bytes read up to the current position.
    std::int64_t consumed() const { return blockStart + static_cast<std::int64_t>(pos); }

private:
    bool fill();
    bool carryOver(std::size_t start);

    static constexpr std::size_t blockSize = 1 << 16;

    std::FILE* file = nullptr;
    std::unique_ptr<char[]> block;
    // A line that runs across blocks, gathered here. Grown by realloc, which moves the pages
    // of a large buffer rather than copying them, so a line near the cap costs its size once.
    struct Carried {
        char* bytes = nullptr;
        std::size_t size = 0;
        std::size_t capacity = 0;

        Carried() = default;
        Carried(const Carried&) = delete;
        Carried& operator=(const Carried&) = delete;
        ~Carried() { std::free(bytes); }
        void append(const char* from, std::size_t count);
    } carried;
    std::size_t pos = 0;
    std::size_t filled = 0;
    std::int64_t blockStart = 0;
    std::int64_t fileSize = -1;
    // The last line ended with a CR at the end of a block: an LF first in the next one
    // belongs to it.
    bool crAtBlockEnd = false;
    bool readError = false;
    bool tooLong = false;
    bool pastCap = false;
};

} // namespace Sal

#endif
