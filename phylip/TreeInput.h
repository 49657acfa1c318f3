#ifndef ZENT_PHYLIP_TREEINPUT_H
#define ZENT_PHYLIP_TREEINPUT_H

#include "common/PrefixCounter.h"
#include "phylip/LinePiece.h"

#include "VornSeq/PhyData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zent::Phylip {

// A Newick tree with branch lengths ahead of a PHYLIP header, over one or more lines, and the
// tree block after it: lines up to one holding ';', with an optional translation table
// introduced by "TRANSLATE". Once the sequences exist, their indices are matched against the
// table entries, and the tree is handed to the alignment's phylogeny data.
class TreeInput {
public:
    // True when the first line of the file begins a tree: it holds '(' and ':'.
    static bool beginsTree(std::string_view firstLine);

    // Collects the tree that firstLine begins and reads its block, tree lines whole up to
    // firstLineLimit and block lines in pieces. Leaves the file at the header line; a tree
    // that breaks off is dropped and the line that broke it is the header line. False when
    // the file ends inside the tree or its block.
    bool read(LineReader& lines, const LinePiece& firstLine);

    // A complete tree was read and will be handed over.
    bool hasTree() const { return treeComplete; }
    const std::string& text() const { return treeText; }
    const std::vector<std::string>& entries() const { return translations; }

    // Prepares the matching of sequenceCount sequences against the table; comes before match.
    void startMatching(std::size_t sequenceCount);
    // Lists sequence index for every table entry that begins with the sequence's name (the
    // list holding at most as many indices as there are entries and sequences together).
    void match(const std::string& name, std::int32_t index);
    // Gives the tree text (as tree and as Newick text) and the matched indices.
    void handOver(Vorn::PhyData& phyData);

private:
    bool readTreeAndBlock(LineReader& lines, const LinePiece& firstLine);
    bool readMoreTreeLines(LineReader& lines, LinePiece& last);
    bool readBlock(LineReader& lines, LinePiece& last);
    bool readTranslations(LineReader& lines, LinePiece& last);

    std::string treeText;
    bool treeComplete = false;
    std::vector<std::string> translations;
    std::vector<std::int32_t> selectedIndices;
    std::optional<PrefixCounter> sortedEntries;
    std::size_t selectionLimit = 0;
};

} // namespace Zent::Phylip

#endif
