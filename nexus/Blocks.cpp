// The TAXA and TREES blocks of NexusReader.

#include "nexus/NexusReader.h"
#include "nexus/Scanner.h"

namespace Zent {

using namespace Nexus;

bool NexusReader::readTaxaBlock(LineReader& in) {
    std::string line;
    for (;;) {
        if (!readLine(in, line)) {
            reportFailure("Unexpected EOF while reading TAXA block");
            return false;
        }
        toUpper(line);
        if (contains(line, "DIMENSIONS") && !parseDimensions(line, DimensionsBlock::Taxa)) {
            reportFailure("Failed to parse DIMENSIONS line for TAXA block");
            return false;
        }
        if (isEndLine(line))
            return true;
    }
}

// From the TRANSLATE command on, the block's lines (trimmed, in the file's letter case) are
// joined into the tree text; the translation table gives the names the tree refers to.
bool NexusReader::readTreesBlock(LineReader& in) {
    selectedIndices.clear();
    bool translateSeen = false;
    std::string line;
    for (;;) {
        if (!readLine(in, line)) {
            reportFailure("Unexpected EOF while reading tree block");
            return false;
        }
        translateSeen = translateSeen || contains(line, "TRANSLATE");
        std::string_view text = trim(line);
        if (translateSeen)
            collectTreeLine(text);
        if (isEndLine(text))
            return true;
    }
}

void NexusReader::collectTreeLine(std::string_view line) {
    treeText.append(line);
    if (contains(line, "TRANSLATE") || contains(line, "TREE") || contains(line, "END"))
        return;
    std::size_t space = line.find(' ');
    if (space != std::string_view::npos)
        translateNames.emplace_back(line.substr(space + 1));
}

} // namespace Zent
