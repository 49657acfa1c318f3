#ifndef ZENT_COMMON_FILENAMES_H
#define ZENT_COMMON_FILENAMES_H

// The names one file shows for the sequences of an alignment, as every writer takes them:
// each by its format's rule, kept apart by makeUnique, and the written name of each host
// name for the trees that name sequences by their labels.

#include "common/WrittenNames.h"

#include "VornSeq/Alignment.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zent {

// How a format writes the names of its files.
struct NameRule {
    std::string (*written)(const std::string& name);
    WrittenNames::Quotes quotes;
    std::size_t width; // std::string::npos: names of any length
    // What a sequence whose name was made unique is called in the host's model afterwards.
    enum class Renamed {
        Unchanged,
        Suffixed, // its host name (or the written name, for an empty one) and the suffix
        Written,  // what the file shows
    } renamed;
};

class FileNames {
public:
    // The names of the alignment's first count sequences as the file shows them.
    FileNames(const Vorn::Alignment& alignment, std::size_t count, const NameRule& rule);

    const std::vector<std::string>& written() const { return names; }
    // The written name of the first sequence the host named label; null when none was.
    const std::string* writtenFor(const std::string& label) const;

private:
    const Vorn::Alignment& alignment;
    std::vector<std::string> names;
    // The host names of the sequences renamed, as they were, in order: the others keep theirs.
    std::vector<Suffixed> renamed;
    std::vector<std::string> renamedFrom;
    // Made on the first question: only trees ask.
    mutable std::unordered_map<std::string_view, std::size_t> byHostName;
};

} // namespace Zent

#endif
