#ifndef ALNCONV_SCRATCHFILE_H
#define ALNCONV_SCRATCHFILE_H

#include <string>

namespace Alnconv {

// A new empty file in the temporary directory whose name is removed as soon as it is made,
// so that no way out of the converter (a signal such as SIGPIPE included) leaves it behind.
// The file lives as long as the object holds it open; sources, which open paths, reach it
// through the process's descriptor folder, each open starting at the file's beginning.
class ScratchFile {
public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // False when no file could be made; errno then says why.
    bool made() const { return descriptor >= 0; }
    const std::string& path() const { return filePath; }
    int fd() const { return descriptor; }

private:
    int descriptor = -1;
    std::string filePath;
};

// Where a process reaches its open files by number: /proc where it is mounted, else /dev/fd.
std::string descriptorPath(int fd);

// Writes every byte to the descriptor, again after an interrupted or short write; false when
// it refuses one.
bool writeAll(int fd, const char* bytes, std::size_t count);

} // namespace Alnconv

#endif
