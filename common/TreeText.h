#ifndef ZENT_COMMON_TREETEXT_H
#define ZENT_COMMON_TREETEXT_H

#include "VornSeq/Alignment.h"
#include "VornSeq/PhyData.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zent {

// One entry of a translation table: the key a tree uses for a sequence, and the label it
// stands for, read as the sequence's name.
struct TreeTranslation {
    std::string key;
    std::string label;
};

// A named tree in Newick text, its ';' included.
struct NamedTree {
    std::string name;
    std::string newick;
};

// The trees an alignment's phylogeny data holds, in the parts every format writes them with.
struct StoredTrees {
    std::vector<TreeTranslation> table;
    std::vector<NamedTree> trees;
};

// The entries of a TRANSLATE command's text (after the keyword, before its ';'): entries
// apart by commas, each a key and a label, the label read as the matrix reads a name (quotes
// removed, '' for a quote, an unquoted '_' a blank). Quoted commas stay in their label.
std::vector<TreeTranslation> translateEntries(std::string_view tableText);

// The TRANSLATE and TREE commands of NEXUS command text, its comments removed; other
// commands are passed over.
StoredTrees treeCommands(std::string_view text);

// A word as the NEXUS reader reads a name in the matrix: a doubled apostrophe is one, in
// quotes or not, a single one opens or closes quotes, and an unquoted '_' is a blank.
std::string nexusWord(std::string_view word);

// The leaf labels of a Newick tree, in order, each read as a NEXUS word.
std::vector<std::string> newickLeaves(std::string_view newick);

// Reads the stored tree text: NEXUS commands (TRANSLATE, TREE) as the NEXUS reader keeps
// them, or a Newick tree as the PHYLIP reader keeps it. A text without a table of its own gets
// one from the alignment's selected sequences when its first tree's leaves are numbers.
StoredTrees storedTrees(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData);

// PHYLIP's reader knows a tree only by its branch lengths: a '(' and a ':'.
bool hasBranchLengths(std::string_view newick);
// Whether the PHYLIP writer writes this tree: the Newick text the PHYLIP reader kept, or the
// first tree of a NEXUS TREES block, with branch lengths.
bool phylipCarriesTree(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData);

// A table of the alignment's selected sequences, keyed by their position in the selection
// from 1.
std::vector<TreeTranslation> selectionTable(const Vorn::Alignment& alignment,
                                            const Vorn::PhyData& phyData);

// The name of the alignment's sequence at index; empty when there is none.
std::string sequenceNameAt(const Vorn::Alignment& alignment, std::int32_t index);

// The name a file shows for the sequence a label names; null when the label names none.
using WrittenNameOf = std::function<const std::string*(const std::string&)>;

// What a leaf's label becomes, given its text as the tree shows it; nothing to leave it as it is.
using LeafReplacement = std::function<std::optional<std::string>(std::string_view)>;

// The Newick text with each leaf label replaced as replacement says; everything around the
// labels as it was.
std::string replacedLeaves(std::string_view newick, const LeafReplacement& replacement);

// The Newick text with each leaf that names a sequence written as writtenName gives it; the
// other leaves and everything around them as they were.
std::string renamedLeaves(std::string_view newick, const WrittenNameOf& writtenName);

// The trees as a NEXUS TREES block, "BEGIN TREES;" to "END;" with a line end after each
// line; a label (in the table, or a leaf when there is none) that names a sequence is written
// as writtenName gives it, any other table label by nexusWrittenName. Empty without a tree.
std::string nexusTreesBlock(const StoredTrees& stored, const WrittenNameOf& writtenName);

// The table as the PHYLIP reader reads it after a tree: "TRANSLATE", then one line a entry,
// key and label, the last ending in ';'. Empty without entries.
std::string phylipTranslationTable(const std::vector<TreeTranslation>& table);

} // namespace Zent

#endif
