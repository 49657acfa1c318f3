#include "phylip/TreeInput.h"

namespace Zent::Phylip {

namespace {

bool holds(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

bool holdsTreeCharacter(std::string_view text) {
    return text.find_first_of("(:;") != std::string_view::npos;
}

// Reads the next line into last, marked so that it can be left to be read again.
bool readMarkedLine(LineReader& lines, std::size_t limit, LinePiece& last) {
    lines.mark();
    return nextLine(lines, limit, last);
}

} // namespace

bool TreeInput::beginsTree(std::string_view firstLine) {
    return holds(firstLine, '(') && holds(firstLine, ':');
}

// The tree and its block take CR LF as one line end, the header after them does not.
bool TreeInput::read(LineReader& lines, const LinePiece& firstLine) {
    lines.setLineEnds(treeLineEnds);
    bool read = readTreeAndBlock(lines, firstLine);
    lines.setLineEnds(dataLineEnds);
    return read;
}

bool TreeInput::readTreeAndBlock(LineReader& lines, const LinePiece& firstLine) {
    treeText.assign(firstLine.text);
    treeComplete = true;
    LinePiece last = firstLine;
    if (!holds(firstLine.text, ';') && !readMoreTreeLines(lines, last))
        return false;
    return !treeComplete || readBlock(lines, last);
}

// Appends lines to the tree until one holds ';'. A line with none of '(', ':' and ';' drops
// the tree and is left to be read again as the header.
bool TreeInput::readMoreTreeLines(LineReader& lines, LinePiece& last) {
    for (;;) {
        if (!readMarkedLine(lines, firstLineLimit, last))
            return false;
        if (!holdsTreeCharacter(last.text)) {
            treeComplete = false;
            lines.backToMark();
            return true;
        }
        treeText.append(last.text);
        if (holds(last.text, ';'))
            return true;
    }
}

// The block ends at a line holding ';', or after the translation table that a line holding
// "TRANSLATE" opens. Blank lines before it are passed over; any other line holding neither
// ends the block and is left to be read again as the header.
bool TreeInput::readBlock(LineReader& lines, LinePiece& last) {
    for (;;) {
        if (!readMarkedLine(lines, pieceLimit, last))
            return false;
        if (holds(last.text, ';'))
            return true;
        if (last.text.find("TRANSLATE") != std::string_view::npos)
            return readTranslations(lines, last);
        if (!isBlank(last) || last.text.empty()) {
            lines.backToMark();
            return true;
        }
    }
}

// One entry per table line that holds a space: the text after the first space, line end
// included. The line that holds ';' is the last.
bool TreeInput::readTranslations(LineReader& lines, LinePiece& last) {
    do {
        if (!nextLine(lines, pieceLimit, last))
            return false;
        std::size_t space = last.text.find(' ');
        if (space != std::string_view::npos)
            translations.emplace_back(last.text.substr(space + 1));
    } while (!holds(last.text, ';'));
    return true;
}

void TreeInput::startMatching(std::size_t sequenceCount) {
    sortedEntries.emplace(translations);
    selectionLimit = translations.size() + sequenceCount;
}

void TreeInput::match(const std::string& name, std::int32_t index) {
    appendSelected(selectedIndices, index, sortedEntries->countBeginningWith(name), selectionLimit);
}

void TreeInput::handOver(Vorn::PhyData& phyData) {
    phyData.setTreeString(treeText);
    phyData.setNewickTreeString(treeText);
    phyData.setSelSeqInd(selectedIndices);
}

} // namespace Zent::Phylip
