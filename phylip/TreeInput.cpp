#include "phylip/TreeInput.h"

namespace Zent {

namespace {

bool holds(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

bool holdsTreeCharacter(std::string_view text) {
    return text.find_first_of("(:;") != std::string_view::npos;
}

// Reads the line after last, taking the line feed of a CR LF pair first; start is where the
// new line begins.
bool readLineAfter(InputFile& in, LinePiece& last, char* buffer, std::size_t size,
                   std::int64_t& start) {
    skipLineFeedAfterCR(in, last);
    start = in.tell();
    return nextLine(in, buffer, size, last);
}

} // namespace

bool TreeInput::beginsTree(std::string_view firstLine) {
    return holds(firstLine, '(') && holds(firstLine, ':');
}

bool TreeInput::read(InputFile& in, const LinePiece& firstLine, char* treeBuffer,
                     char* lineBuffer) {
    treeText.assign(firstLine.text);
    treeComplete = true;
    LinePiece last = firstLine;
    if (!holds(firstLine.text, ';') && !readMoreTreeLines(in, last, treeBuffer))
        return false;
    return !treeComplete || readBlock(in, last, lineBuffer);
}

// Appends lines to the tree until one holds ';'. A line with none of '(', ':' and ';' drops
// the tree and is left to be read again as the header.
bool TreeInput::readMoreTreeLines(InputFile& in, LinePiece& last, char* treeBuffer) {
    for (;;) {
        std::int64_t start;
        if (!readLineAfter(in, last, treeBuffer, firstLineBufferSize, start))
            return false;
        if (!holdsTreeCharacter(last.text)) {
            treeComplete = false;
            return in.seek(start);
        }
        treeText.append(last.text);
        if (holds(last.text, ';'))
            return true;
    }
}

// The block ends at a line holding ';', or after the translation table that a line holding
// "TRANSLATE" opens. Blank lines before it are passed over; any other line holding neither
// ends the block and is left to be read again as the header.
bool TreeInput::readBlock(InputFile& in, LinePiece& last, char* lineBuffer) {
    for (;;) {
        std::int64_t start;
        if (!readLineAfter(in, last, lineBuffer, lineBufferSize, start))
            return false;
        if (holds(last.text, ';'))
            break;
        if (last.text.find("TRANSLATE") != std::string_view::npos) {
            if (!readTranslations(in, last, lineBuffer))
                return false;
            break;
        }
        if (!isBlank(last) || last.text.empty())
            return in.seek(start);
    }
    skipLineFeedAfterCR(in, last);
    return true;
}

// One entry per table line that holds a space: the text after the first space, line end
// included. The line that holds ';' is the last.
bool TreeInput::readTranslations(InputFile& in, LinePiece& last, char* lineBuffer) {
    do {
        std::int64_t start;
        if (!readLineAfter(in, last, lineBuffer, lineBufferSize, start))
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

} // namespace Zent
