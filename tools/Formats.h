#ifndef ALNCONV_FORMATS_H
#define ALNCONV_FORMATS_H

#include "common/FormatDescriptor.h"

#include "VornModel/ModelSource.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Alnconv {

using Zent::ResidueSet;

// One format the converter reads or writes: its descriptor and the one source that reads and
// writes it in this run.
struct Format : Zent::FormatDescriptor {
    explicit Format(const Zent::FormatDescriptor& descriptor);

    std::unique_ptr<Vorn::ModelSource> ownSource;
    Vorn::ModelSource& source;
    std::size_t nameLimit; // written names keep this many characters; 0 when not cut
};

// In the order in which their extensions are tried on an input.
const std::vector<Format>& formats();
// By the name --from and --to take, or another name of the same format.
const Format* formatNamed(std::string_view name);
// By the extension of name, else by what the file at path holds; null when neither tells.
const Format* inputFormatOf(const char* name, const char* path);
// By the extension only; the format may be one that cannot be written.
const Format* outputFormatOf(const char* path);
// Hands the converter's choices to every source that reads by them.
void takeOptions(const Zent::FormatOptions& options);
// "a, b or c": the names of every format, or of the writable ones.
std::string formatNames(bool writableOnly);

} // namespace Alnconv

#endif
