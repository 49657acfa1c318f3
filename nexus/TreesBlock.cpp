#include "nexus/TreesBlock.h"

#include "nexus/Scanner.h"

#include "common/TreeText.h"

#include <unordered_map>

namespace Zent {
namespace Nexus {

namespace {

constexpr std::string_view translateKeyword = "TRANSLATE";

// Where the first byte of stops outside a quoted word lies in text (npos when none).
std::size_t findUnquoted(std::string_view text, std::string_view stops) {
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'')
            quoted = !quoted;
        else if (!quoted && stops.find(text[i]) != std::string_view::npos)
            return i;
    }
    return std::string_view::npos;
}

// The first word of an upper-cased line.
std::string_view firstWord(std::string_view upperLine) {
    return upperLine.substr(0, upperLine.find_first_of(" \t\v\f=;"));
}

// The name as a C string: up to its first NUL.
std::string_view cString(const std::string& name) {
    return std::string_view(name).substr(0, name.find('\0'));
}

} // namespace

TreesBlockReader::TreesBlockReader(Failures& failures)
    : BlockReader(failures, "Unexpected EOF while reading tree block") {}

void TreesBlockReader::start() {
    translateSeen = false;
    inTable = false;
    tableText.clear();
}

bool TreesBlockReader::readCommand(Lines&, std::string& line) {
    std::string_view trimmed = trim(line);
    std::string upper(trimmed);
    toUpper(upper);
    std::size_t tableStart = 0;
    if (!translateSeen && !isTitleOrLink(upper)) {
        std::size_t keyword = upper.find(translateKeyword);
        translateSeen = inTable = keyword != std::string::npos;
        tableStart = keyword + translateKeyword.size();
    }
    if (!translateSeen)
        return true;
    if (!text.empty())
        text += ' ';
    text.append(trimmed);
    if (inTable)
        readTable(trimmed.substr(tableStart), upper);
    return true;
}

bool TreesBlockReader::finish() {
    if (inTable)
        finishTable();
    return true;
}

// The entries of a TRANSLATE command run to its ';', over as many lines as they take; a tree
// command ends a table that lacks its ';'.
void TreesBlockReader::readTable(std::string_view part, std::string_view upperLine) {
    std::string_view word = firstWord(upperLine);
    if (word == "TREE" || word == "UTREE") {
        finishTable();
        return;
    }
    std::size_t semicolon = findUnquoted(part, ";");
    tableText.append(part.substr(0, semicolon));
    tableText += ' ';
    if (semicolon != std::string_view::npos)
        finishTable();
}

void TreesBlockReader::finishTable() {
    for (TreeTranslation& entry : translateEntries(tableText))
        translations.push_back(std::move(entry.label));
    tableText.clear();
    inTable = false;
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
