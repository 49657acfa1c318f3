#include "common/SourceBody.h"
#include "common/TextInput.h"
#include "common/TreeText.h"
#include "common/WrittenNames.h"
#include "phylip/PhylipFormat.h"

#include <cctype>

namespace Zent::Formats {

namespace {

using Alnconv::isBlank;
using Alnconv::trimmedStart;

// Skips the digits of one unsigned integer at the start of text; false when there is none.
bool skipInteger(std::string_view& text) {
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    text.remove_prefix(digits);
    return digits > 0;
}

// Two integers, as the header begins; anything after them is the reader's business.
bool isHeader(std::string_view line) {
    line = trimmedStart(line);
    if (!skipInteger(line) || line.empty() || !isBlank(line.front()))
        return false;
    line = trimmedStart(line);
    return skipInteger(line) && (line.empty() || isBlank(line.front()));
}

// The header, or a tree (with whatever the reader takes after it) ahead of the header.
bool hasPhylipShape(std::string_view head) {
    Alnconv::LineCursor lines(head);
    std::string_view line;
    if (!lines.nextFilled(line))
        return false;
    if (isHeader(line))
        return true;
    if (trimmedStart(line).front() != '(')
        return false;
    while (lines.next(line))
        if (isHeader(line))
            return true;
    return false;
}

// What the tree programs refuse in a name, or end it at: blanks, Newick's punctuation (RAxML
// refuses each of these, PhyML ')', ':' and ','), and '#' (PhyML).
bool breaksTreeName(char c) {
    return isWhiteSpace(c) || isNewickPunctuation(c);
}

std::string keptName(const std::string& name, const FormatOptions& options) {
    // phylipWrittenName writes line ends as blanks itself.
    return phylipWrittenName(options.treePrograms ? withEvery(name, breaksTreeName, '_') : name);
}

std::size_t nameWidth(const FormatOptions&) {
    return phylipNameWidth;
}

const char* whyChanged(bool cut, const FormatOptions& options) {
    return cut                    ? "PHYLIP names keep 10 characters"
           : options.treePrograms ? "tree programs read PHYLIP names without blanks or "
                                    "( ) [ ] : ; , ' #"
                                  : "PHYLIP names hold no line break, NUL byte or trailing blank";
}

} // namespace

FormatDescriptor phylip() {
    FormatDescriptor descriptor = libraryDescriptor<Phylip::Format>(
        "phy", "PHYLIP", "PHYLIP, names of at most 10 characters (.phy)");
    // The strict layout, as the tools that use these names mean it: esl-reformat (phylip,
    // phylips), seqret (phylip, phylipnon, phylip3).
    descriptor.aliases = {"phylip", "phylips", "phylipnon", "phylip3"};
    descriptor.shapeTest = hasPhylipShape;
    descriptor.contentSign = "a first line of two integers or a tree ahead of such a line";
    descriptor.names = {keptName, nullptr, nameWidth, whyChanged};
    descriptor.residues = ResidueSet::LettersGapsMissing;
    descriptor.carriesTree = phylipCarriesTree;
    descriptor.alternative = "phylip-relaxed";
    // IQ-TREE: "Unknown sequence format"; Biopython: "First line should have two integers".
    descriptor.treePrograms.treeRefused =
        "tree programs read no tree ahead of PHYLIP data (--keep-tree writes it)";
    descriptor.treePrograms.treeOnRequest = true;
    return descriptor;
}

} // namespace Zent::Formats
