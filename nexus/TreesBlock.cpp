#include "nexus/TreesBlock.h"

#include "nexus/Scanner.h"

#include <algorithm>

namespace Zent {
namespace Nexus {

namespace {

// Whether entry begins with name, compared as C strings over the name's length: a NUL on
// either side ends the comparison, and a shorter entry is never read past its end.
bool beginsWithName(const std::string& entry, const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        char a = i < entry.size() ? entry[i] : '\0';
        if (a != name[i])
            return false;
        if (a == '\0')
            return true;
    }
    return true;
}

} // namespace

TreesBlockReader::TreesBlockReader(Failures& failures)
    : BlockReader(failures, "Unexpected EOF while reading tree block") {}

void TreesBlockReader::start() {
    translateSeen = false;
}

// Nothing of the block is upper-cased: its keywords count in upper case only.
bool TreesBlockReader::readCommand(LineReader&, std::string& line) {
    translateSeen = translateSeen || contains(line, "TRANSLATE");
    if (translateSeen)
        collectTreeLine(trim(line));
    return true;
}

void TreesBlockReader::collectTreeLine(std::string_view line) {
    text.append(line);
    if (contains(line, "TRANSLATE") || contains(line, "TREE") || contains(line, "END"))
        return;
    std::size_t space = line.find(' ');
    if (space != std::string_view::npos)
        translations.emplace_back(line.substr(space + 1));
}

std::vector<std::int32_t>
TreesBlockReader::selectedIndices(const std::vector<SequenceRecord>& records) const {
    std::vector<std::int32_t> selected;
    if (text.empty())
        return selected;
    const PrefixCounter entries(translations);
    const std::size_t limit = translations.size() + records.size();
    for (std::size_t i = 0; i < records.size(); ++i)
        appendSelected(selected, static_cast<std::int32_t>(i),
                       entriesBeginningWith(entries, records[i].name), limit);
    return selected;
}

// A name holding a NUL compares as a C string, which only a pass over the entries gives.
std::size_t TreesBlockReader::entriesBeginningWith(const PrefixCounter& entries,
                                                   const std::string& name) const {
    if (name.find('\0') == std::string::npos)
        return entries.countBeginningWith(name);
    return std::count_if(translations.begin(), translations.end(),
                         [&](const std::string& entry) { return beginsWithName(entry, name); });
}

} // namespace Nexus
} // namespace Zent
