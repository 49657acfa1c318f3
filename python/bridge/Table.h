#ifndef ZENTPY_TABLE_H
#define ZENTPY_TABLE_H

#include "python/bridge/TableRows.h"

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

// An alignment as Python holds it: names, and rows of one length, which numpy sees in one
// block of memory without a copy once they are there.
class Table {
public:
    Table() = default;
    // Room for one row of length residues per name, to be filled through rowToFill.
    Table(std::vector<std::string> names, std::size_t length);
    char* rowToFill(std::size_t index) { return residues->rowToFill(index); }
    void setKind(Kind kind) { residueKind = kind; }
    // A Newick tree whose leaves are the names, or their positions from 1.
    void setTree(const std::string& newick);
    // The character sets read with the alignment, carried to a writer whose files hold them.
    void setSets(Zent::CharacterSets sets) { characterSets = std::move(sets); }

    // Takes the model's alignment, emptying the model on the way; its sequences become the
    // rows as they are when they are all of one length. The format is named by its name for
    // format=.
    static Table fromModel(Vorn::AlignModel& model, std::string format);

    // A model holding a copy of these rows, a snapshot of this table's, under its names with
    // its tree data, for a writer; without rows, sequences of names alone, for a writer given
    // the rows beside the model.
    void fill(Vorn::AlignModel& model, const TableRows* rows) const;

    // The rows whose names match the shell pattern, in order; without the tree when any is
    // left out, as a tree naming missing sequences would not read back. The character sets
    // stay: no column is removed.
    Table selected(const std::string& pattern) const;

    std::size_t count() const { return rowNames.size(); }
    std::size_t length() const { return residues->length(); }
    const std::vector<std::string>& names() const { return rowNames; }
    const char* row(std::size_t index) const { return residues->row(index); }
    // The rows one after another, put in one block at the first call. Called with the
    // interpreter's lock held, as every call that replaces or takes the rows is.
    const char* data();
    // The rows as they are now, for a call that runs without the lock: a later data()
    // leaves them as they were.
    std::shared_ptr<const TableRows> rows() const { return residues; }
    Kind kind() const { return residueKind; }
    const TreeData& tree() const { return treeData; }
    const Zent::CharacterSets& sets() const { return characterSets; }
    const std::string& format() const { return formatName; }

private:
    std::vector<std::string> rowNames;
    std::shared_ptr<TableRows> residues = std::make_shared<TableRows>(0, 0);
    Kind residueKind = Kind::DNA;
    TreeData treeData;
    Zent::CharacterSets characterSets;
    std::string formatName;
};

} // namespace ZentPy

#endif
