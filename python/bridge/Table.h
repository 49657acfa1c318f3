#ifndef ZENTPY_TABLE_H
#define ZENTPY_TABLE_H

#include "common/CharacterSets.h"

#include "VornModel/Model.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZentPy {

enum class Kind { DNA, RNA, Protein };

// The tree data of an alignment as its readers leave it, kept whole so that a writer gets
// back what it would get from the reader, and the parts Python shows of it.
struct TreeData {
    std::string stored;                 // the reader's tree text: NEXUS commands or Newick
    std::string newick;                 // what the PHYLIP reader keeps as Newick; may be empty
    std::vector<std::int32_t> selected; // the sequences the tree names
    std::string first;                  // the first tree's Newick text; empty: no tree
    std::map<std::string, std::string> table; // the leaves' keys and the names they stand for
};

// An alignment as Python holds it: names, and every row of one length in one block of
// memory, row after row, so that numpy sees it without a copy.
class Table {
public:
    Table() = default;
    // Room for one row of length residues per name, to be filled through rowToFill.
    Table(std::vector<std::string> names, std::size_t length);
    char* rowToFill(std::size_t index) { return residues.get() + index * columns; }
    void setKind(Kind kind) { residueKind = kind; }
    // A Newick tree whose leaves are the names, or their positions from 1.
    void setTree(const std::string& newick);
    // The character sets read with the alignment, carried to a writer whose files hold them.
    void setSets(Zent::CharacterSets sets) { characterSets = std::move(sets); }

    // Takes the model's alignment, emptying the model on the way, so that the residues are
    // held twice only a few rows at a time; the format is named by its name for format=.
    static Table fromModel(Vorn::AlignModel& model, std::string format);

    // A model holding a copy of the alignment, its tree data included, for a writer.
    void fill(Vorn::AlignModel& model) const;

    // The rows whose names match the shell pattern, in order; without the tree when any is
    // left out, as a tree naming missing sequences would not read back. The character sets
    // stay: no column is removed.
    Table selected(const std::string& pattern) const;

    std::size_t count() const { return rowNames.size(); }
    std::size_t length() const { return columns; }
    const std::vector<std::string>& names() const { return rowNames; }
    const char* row(std::size_t index) const { return residues.get() + index * columns; }
    const char* data() const { return residues.get(); }
    Kind kind() const { return residueKind; }
    const TreeData& tree() const { return treeData; }
    const Zent::CharacterSets& sets() const { return characterSets; }
    const std::string& format() const { return formatName; }

private:
    void allocate(std::size_t count, std::size_t length);

    std::vector<std::string> rowNames;
    std::unique_ptr<char[]> residues;
    std::size_t columns = 0;
    Kind residueKind = Kind::DNA;
    TreeData treeData;
    Zent::CharacterSets characterSets;
    std::string formatName;
};

} // namespace ZentPy

#endif
