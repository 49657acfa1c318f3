#ifndef ZENT_SAL_LINEFILE_H
#define ZENT_SAL_LINEFILE_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace Sal {

// The lines of a file, read a block at a time; a line ends at LF, CR LF or a lone CR.
class LineFile {
public:
    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile();

    // False when the file cannot be opened for reading or is a directory.
    bool open(const std::string& path);
    // The next line without its line end; false at the end of the file or after a read error.
    // A last line without a line end counts.
    bool next(std::string& line);
    bool hasError() const { return readError; }
    // Bytes after the current position of a regular file, else -1.
    std::int64_t remaining() const { return fileSize < 0 ? -1 : fileSize - blockStart - pos; }

private:
    bool fill();
    int peek();

    static constexpr std::size_t blockSize = 1 << 16;

    std::FILE* file = nullptr;
    std::unique_ptr<char[]> block;
    std::size_t pos = 0;
    std::size_t filled = 0;
    std::int64_t blockStart = 0;
    std::int64_t fileSize = -1;
    bool readError = false;
};

} // namespace Sal

#endif
