#ifndef ALNCONV_FORMATS_H
#define ALNCONV_FORMATS_H

#include "common/WrittenNames.h"

#include "VornModel/ModelSource.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Alnconv {

// One format the converter reads or writes, and the source that does it.
struct Format {
    const char* name;  // as --from and --to take it
    const char* title; // names the format in messages and in the summary
    const char* about; // one line for --help: what it is and its extensions
    Vorn::ModelSource& source;
    bool writable;
    std::size_t nameLimit;   // written names keep this many characters; 0 when not cut
    Zent::NameRule nameRule; // the names that rule writes alike are warned about, or null
    const char* alternative; // a format to suggest when reading this one fails, or null
    std::function<bool(const char*)> byExtension;
};

// In the order in which their extensions are tried on an input.
const std::vector<Format>& formats();
// By the name --from and --to take, or another name of the same format.
const Format* formatNamed(std::string_view name);
// By the extension of name, else by what the file at path holds; null when neither tells.
const Format* inputFormatOf(const char* name, const char* path);
// By the extension only; the format may be one that cannot be written.
const Format* outputFormatOf(const char* path);
// "a, b or c": the names of every format, or of the writable ones.
std::string formatNames(bool writableOnly);

} // namespace Alnconv

#endif
