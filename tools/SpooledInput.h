#ifndef ALNCONV_SPOOLEDINPUT_H
#define ALNCONV_SPOOLEDINPUT_H

#include "tools/ScratchFile.h"

#include <memory>
#include <string>

namespace Alnconv {

// The converter's input as the sources can read it. A regular file is read where it is.
// Standard input ("-"), pipes, devices and gzip-compressed files (known by their magic bytes
// whatever the name) are first copied, decompressed, into a scratch file: the readers open
// paths, seek, and bound what they take by the file's size, and the copy is a regular file
// of the data's full size.
class SpooledInput {
public:
    // False with problem set when the input could not be copied; an input that cannot be
    // opened is left to the reader, which says so in its own words.
    bool open(const char* input, std::string& problem);

    // What the sources read.
    const char* path() const { return readPath.c_str(); }
    // The name whose extension tells the format: the input's, without the ".gz" of a
    // compressed file; empty for standard input.
    const char* name() const { return formatName.c_str(); }
    // A reader's message with the copy's path put back to the input's name.
    std::string underItsName(const std::string& message) const;

private:
    bool spool(const char* input, std::string& problem);

    std::unique_ptr<ScratchFile> scratch;
    std::string inputName;
    std::string readPath;
    std::string formatName;
};

} // namespace Alnconv

#endif
