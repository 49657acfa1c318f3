#include "nexus/TreesBlock.h"

#include "nexus/Scanner.h"

#include "common/TreeText.h"

#include <unordered_map>

namespace Zent {
namespace Nexus {

namespace {

// The name as a C string: up to its first NUL.
std::string_view cString(const std::string& name) {
    return std::string_view(name).substr(0, name.find('\0'));
}

} // namespace

TreesBlockReader::TreesBlockReader(Failures& failures)
    : BlockReader(failures, "Unexpected EOF while reading tree block") {}

void TreesBlockReader::start() {
    collecting = false;
    blockText.clear();
}

bool TreesBlockReader::readCommand(Lines&, std::string& line) {
    std::string_view trimmed = trim(line);
    if (!collecting && !isTitleOrLink(trimmed)) {
        std::string upper(trimmed);
        toUpper(upper);
        std::string_view word = std::string_view(upper).substr(0, upper.find_first_of(" \t\v\f="));
        collecting = contains(upper, "TRANSLATE") || word == "TREE" || word == "UTREE";
    }
    if (!collecting)
        return true;
    for (std::string* collected : {&text, &blockText}) {
        if (!collected->empty())
            *collected += ' ';
        collected->append(trimmed);
    }
    return true;
}

// The table's labels name the sequences the trees refer to; trees without a table name them
// by their leaves.
bool TreesBlockReader::finish() {
    StoredTrees block = treeCommands(blockText);
    for (TreeTranslation& entry : block.table)
        translations.push_back(std::move(entry.label));
    if (block.table.empty()) {
        for (const NamedTree& tree : block.trees)
            for (std::string& leaf : newickLeaves(tree.newick))
                translations.push_back(std::move(leaf));
    }
    return true;
}

std::vector<std::int32_t>
TreesBlockReader::selectedIndices(const std::vector<SequenceRecord>& records) const {
    std::vector<std::int32_t> selected;
    nulComparisons = 0;
    if (text.empty())
        return selected;
    const PrefixCounter entries(translations);
    const std::vector<std::size_t> nulCounts = nulNameCounts(records);
    const std::size_t limit = translations.size() + records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& name = records[i].name;
        std::size_t count =
            name.find('\0') == std::string::npos ? entries.countBeginningWith(name) : nulCounts[i];
        appendSelected(selected, static_cast<std::int32_t>(i), count, limit);
    }
    return selected;
}

// A name holding a NUL compares as a C string: the entries it begins are those that equal,
// as C strings, its part before the NUL. One table of the entries' C strings counts them all.
std::vector<std::size_t>
TreesBlockReader::nulNameCounts(const std::vector<SequenceRecord>& records) const {
    std::vector<std::size_t> counts(records.size(), 0);
    auto equal = [this](std::string_view a, std::string_view b) {
        ++nulComparisons;
        return a == b;
    };
    std::unordered_map<std::string_view, std::size_t, std::hash<std::string_view>, decltype(equal)>
        byCString(0, std::hash<std::string_view>(), equal);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].name.find('\0') == std::string::npos)
            continue;
        if (byCString.empty())
            for (const std::string& entry : translations)
                ++byCString[cString(entry)];
        auto found = byCString.find(cString(records[i].name));
        if (found != byCString.end())
            counts[i] = found->second;
    }
    return counts;
}

} // namespace Nexus
} // namespace Zent
