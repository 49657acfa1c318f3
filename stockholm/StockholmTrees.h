#ifndef ZENT_STOCKHOLM_STOCKHOLMTREES_H
#define ZENT_STOCKHOLM_STOCKHOLMTREES_H

#include "common/FileNames.h"
#include "common/TreeText.h"

#include "VornSeq/Alignment.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zent::Stockholm {

// The first tree of a Stockholm alignment from its "#=GF TN" and "#=GF NH" lines: the Newick
// text of consecutive NH lines joined, up to the line that ends it with ';', named by the TN
// line before it. Later trees are passed over. Leaves are the sequences' names as the file
// shows them: an unquoted '_' stays an underscore, as Stockholm names hold no blanks.
class TreeLines {
public:
    // Takes one markup line; any other than TN and NH ends the lines of a tree.
    void take(std::string_view line);

    // Gives the alignment the tree as the other readers keep theirs: a "TREE name = ...;"
    // command when the tree is named, else the bare Newick text, its leaves written as NEXUS
    // words; the sequences selected are those whose names begin a leaf's, as a NEXUS TREES
    // block without a table selects them. A tree that names none of them is not kept.
    void storeIn(Vorn::Alignment& alignment) const;

private:
    enum class State { Before, Reading, Read };
    State state = State::Before;
    std::string name;
    std::string newick;
};

// The "#=GF TN" and "#=GF NH" lines of the stored trees, each line ending in '\n': a named tree
// gets its TN line, the Newick text without its white space goes in NH lines of at most
// newickWidth bytes broken after a ',' or ')' (a longer label stays whole on its line). A leaf that
// names a sequence shows the name the file gives it; the table's keys are written as their labels.
std::string treeMarkup(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData,
                       const FileNames& names);

constexpr std::size_t newickWidth = 80;

} // namespace Zent::Stockholm

#endif
