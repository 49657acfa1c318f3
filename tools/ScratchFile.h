#ifndef ALNCONV_SCRATCHFILE_H
#define ALNCONV_SCRATCHFILE_H

#include <cstdio>
#include <string>

namespace Alnconv {

// A new empty file in the temporary directory, removed with the object: where a source
// writes what goes to standard output, since sources write only to paths.
class ScratchFile {
public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // False when no file could be made.
    bool made() const { return !filePath.empty(); }
    const std::string& path() const { return filePath; }

private:
    std::string filePath;
};

// Copies the whole file to out; false when it cannot be read or out refuses bytes.
bool copyFileTo(const std::string& path, std::FILE* out);

} // namespace Alnconv

#endif
