#include "stockholm/StockholmTrees.h"

#include "common/PrefixCounter.h"
#include "common/TextInput.h"
#include "common/WrittenNames.h"
#include "io/LineReader.h"

#include "VornSeq/PhyData.h"

#include <map>

namespace Zent::Stockholm {

namespace {

using Alnconv::trimmed;

// What a NEXUS word holds only in quotes: the blanks and '_' it would read apart, and its
// punctuation.
constexpr std::string_view nexusQuoted = " \t\v\f\r\n_'()[]{}/\\,;:=*\"`+-<>~";
// What a Newick label holds only in quotes.
constexpr std::string_view newickQuoted = " \t\v\f\r\n'()[],;:";

// The text of a "#=GF" line after its tag; false when the line is not one of that tag.
bool featureText(std::string_view line, std::string_view tag, std::string_view& text) {
    constexpr std::string_view start = "#=GF";
    if (line.substr(0, start.size()) != start)
        return false;
    std::string_view rest = line.substr(start.size());
    if (rest.empty() || !Alnconv::isBlank(rest.front()))
        return false;
    rest = Alnconv::trimmedStart(rest);
    if (rest.substr(0, tag.size()) != tag ||
        (rest.size() > tag.size() && !Alnconv::isBlank(rest[tag.size()])))
        return false;
    text = trimmed(rest.substr(tag.size()));
    return true;
}

// The label quoted, each apostrophe doubled, when it holds any of the bytes given.
std::string quotedWhenHolding(const std::string& label, std::string_view quotedBytes) {
    if (!label.empty() && label.find_first_of(quotedBytes) == std::string::npos)
        return label;
    std::string quoted = "'";
    for (char c : label)
        quoted.append(c == '\'' ? 2 : 1, c);
    return quoted + "'";
}

// A quoted leaf is read as Newick reads it; an unquoted one is the name as it stands.
std::string leafName(std::string_view text) {
    return !text.empty() && text.front() == '\'' ? nexusWord(text) : std::string(text);
}

std::vector<std::int32_t> leafSelection(const Vorn::Alignment& alignment,
                                        std::vector<std::string> leaves) {
    std::vector<std::int32_t> selected;
    const std::size_t limit = leaves.size() + alignment.getDimension();
    const PrefixCounter counter(std::move(leaves));
    for (std::size_t i = 0; i < alignment.getDimension(); ++i) {
        const std::int32_t index = static_cast<std::int32_t>(i);
        appendSelected(selected, index,
                       counter.countBeginningWith(sequenceNameAt(alignment, index)), limit);
    }
    return selected;
}

} // namespace

void TreeLines::take(std::string_view line) {
    if (state == State::Read)
        return;
    std::string_view text;
    if (state == State::Before && featureText(line, "TN", text)) {
        name = text;
    } else if (featureText(line, "NH", text)) {
        state = State::Reading;
        newick.append(text);
        if (!newick.empty() && newick.back() == ';')
            state = State::Read;
    } else if (state == State::Reading) {
        state = State::Read;
    }
}

void TreeLines::storeIn(Vorn::Alignment& alignment) const {
    if (trimmed(newick).empty())
        return;
    std::vector<std::string> leaves;
    std::string stored = replacedLeaves(newick, [&](std::string_view text) {
        leaves.push_back(leafName(text));
        return std::optional<std::string>(quotedWhenHolding(leaves.back(), nexusQuoted));
    });
    if (stored.back() != ';')
        stored += ';';
    std::vector<std::int32_t> selected = leafSelection(alignment, std::move(leaves));
    boost::shared_ptr<Vorn::PhyData> phyData = alignment.getPhyData();
    if (selected.empty() || !phyData)
        return;
    phyData->setTreeString(
        name.empty() ? stored : "TREE " + quotedWhenHolding(name, nexusQuoted) + " = " + stored);
    phyData->setSelSeqInd(selected);
}

namespace {

// The Newick text on one line: white space outside quotes, which Newick reads past, left out,
// and a line end in a quoted label written as a blank.
std::string oneLine(std::string_view newick) {
    std::string line;
    bool quoted = false;
    for (char c : newick) {
        quoted = c == '\'' ? !quoted : quoted;
        if (quoted || !Alnconv::isBlank(c))
            line += isLineEndByte(c) ? ' ' : c;
    }
    return line;
}

// The Newick text in pieces of at most newickWidth bytes, each ending after a ',' or ')'
// outside quotes where it can; joined again with or without blanks between them, they read
// as the same tree.
std::vector<std::string_view> newickPieces(std::string_view newick) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0, lastBreak = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < newick.size(); ++i) {
        if (i - start >= newickWidth && lastBreak > start) {
            pieces.push_back(newick.substr(start, lastBreak - start));
            start = lastBreak;
        }
        quoted = newick[i] == '\'' ? !quoted : quoted;
        if (!quoted && (newick[i] == ',' || newick[i] == ')'))
            lastBreak = i + 1;
    }
    if (start < newick.size())
        pieces.push_back(newick.substr(start));
    return pieces;
}

} // namespace

std::string treeMarkup(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData,
                       const FileNames& names) {
    const StoredTrees stored = storedTrees(alignment, phyData);
    std::map<std::string, std::string> labels;
    for (const TreeTranslation& entry : stored.table)
        labels[entry.key] = entry.label;
    auto leaf = [&](std::string_view text) -> std::optional<std::string> {
        std::string label = nexusWord(text);
        auto entry = labels.find(label);
        bool inTable = entry != labels.end();
        if (inTable)
            label = entry->second;
        if (const std::string* name = names.writtenFor(label))
            return quotedWhenHolding(*name, newickQuoted);
        return inTable ? std::optional<std::string>(quotedWhenHolding(label, newickQuoted))
                       : std::nullopt;
    };
    // A bare Newick text came without a name of its own.
    const bool named = trimmed(phyData.getTreeString()).substr(0, 1) != "(";
    std::string markup;
    for (const NamedTree& tree : stored.trees) {
        if (named)
            markup += "#=GF TN " + nexusWord(tree.name) + "\n";
        const std::string newick = oneLine(replacedLeaves(tree.newick, leaf));
        for (std::string_view piece : newickPieces(newick))
            markup.append("#=GF NH ").append(piece).append("\n");
    }
    return markup;
}

} // namespace Zent::Stockholm
