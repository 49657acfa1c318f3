#ifndef ALNCONV_FORMATS_H
#define ALNCONV_FORMATS_H

#include "common/WrittenNames.h"

#include "VornModel/ModelSource.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {
class PhyData;
}

namespace Alnconv {

// How a format's files show names, for the converter to warn about each change.
enum class Naming { Fasta, Msf, Nexus, Phylip, RelaxedPhylip, None };

// The residues a format's readers keep as they are.
enum class ResidueSet {
    LettersGapsMissing, // letters, '-' and '?'
    Visible,            // every byte but blanks and control bytes
    VisibleButHeader    // the same without '>', which would begin a FASTA header line
};

// One format the converter reads or writes, and the source that does it.
struct Format {
    const char* name;  // as --from and --to take it
    const char* title; // names the format in messages and in the summary
    const char* about; // one line for --help: what it is and its extensions
    Vorn::ModelSource& source;
    bool writable;
    std::size_t nameLimit;   // written names keep this many characters; 0 when not cut
    const char* alternative; // a format to suggest when reading this one fails, or null
    std::function<bool(const char*)> byExtension;
    Naming naming = Naming::None;
    ResidueSet residues = ResidueSet::Visible;
    // The writer writes the tree of this phylogeny data; null when it writes none.
    bool (*carriesTree)(const Vorn::Alignment&, const Vorn::PhyData&) = nullptr;
};

// In the order in which their extensions are tried on an input.
const std::vector<Format>& formats();
// By the name --from and --to take, or another name of the same format.
const Format* formatNamed(std::string_view name);
// By the extension of name, else by what the file at path holds; null when neither tells.
const Format* inputFormatOf(const char* name, const char* path);
// By the extension only; the format may be one that cannot be written.
const Format* outputFormatOf(const char* path);
// FASTA input takes the whole header line for the name, not its first word.
void keepWholeFastaHeaders(bool whole);
// "a, b or c": the names of every format, or of the writable ones.
std::string formatNames(bool writableOnly);

} // namespace Alnconv

#endif
