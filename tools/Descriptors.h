#ifndef ALNCONV_DESCRIPTORS_H
#define ALNCONV_DESCRIPTORS_H

#include <cstddef>
#include <string>
#include <string_view>

namespace Alnconv {

// A file held in memory, never on disk, with the given bytes. Sources, which open paths,
// reach it through the process's descriptor folder, each open starting at the file's
// beginning, and see a regular file of the bytes' size.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // False when the file could not be made or filled; errno then says why.
    bool made() const { return descriptor >= 0; }
    const std::string& path() const { return filePath; }

private:
    int descriptor = -1;
    std::string filePath;
};

// Where a process reaches its open files by number: /proc where it is mounted, else /dev/fd.
std::string descriptorPath(int fd);

// The message with each whole occurrence of path (not the start of a longer number, as
// /proc/self/fd/1 is of /proc/self/fd/12) written as shown.
std::string withPathShownAs(const std::string& message, const std::string& path,
                            const std::string& shown);

// Writes every byte to the descriptor, again after an interrupted or short write; false when
// it refuses one.
bool writeAll(int fd, const char* bytes, std::size_t count);

} // namespace Alnconv

#endif
