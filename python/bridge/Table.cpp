/*
 * Moves an alignment out of the converter's model into a table for Python, and builds a model
 * again for a writer. A read leaves the residues in the host's sequences; they go into one block
 * only when the rows are uneven or a caller needs them contiguous. The rows sit behind a shared
 * pointer, so a writer can keep its snapshot while the table switches to a block. Names and rows
 * match by index and have to be built in step.
 */
#include "python/bridge/Table.h"

#include "common/RowSet.h"

#include "common/HostObjects.h"
#include "common/TreeText.h"

#include "VornCommon/Glob.h"

#include <numeric>

namespace ZentPy {

namespace {

using SequencePtr = boost::shared_ptr<Vorn::Sequence>;

Kind kindOf(const Vorn::Alignment& alignment, const std::vector<const Vorn::Sequence*>& rows) {
    if (alignment.getSequenceClass() == Vorn::ProteinClass)
        return Kind::Protein;
    // Outside protein the first row decides for the whole alignment, and an alignment without rows
    // counts as DNA.
    return !rows.empty() && rows.front()->isRNA() ? Kind::RNA : Kind::DNA;
}

TreeData treeDataOf(const Vorn::Alignment& alignment) {
    TreeData tree;
    if (!Alnconv::hasTree(&alignment))
        return tree;
    const Vorn::PhyData& data = *alignment.getPhyData();
    tree.stored = data.getTreeString();
    tree.newick = data.getNewickTreeString();
    tree.selected = data.getSelSeqInd();
    Zent::StoredTrees stored = Zent::storedTrees(alignment, data);
    if (!stored.trees.empty())
        tree.first = stored.trees.front().newick;
    for (const Zent::TreeTranslation& entry : stored.table)
        tree.table.emplace(entry.key, entry.label);
    return tree;
}

} // namespace

// The row count comes from rowNames because names has already been moved from; this relies on
// rowNames being declared before residues.
Table::Table(std::vector<std::string> names, std::size_t length)
    : rowNames(std::move(names)), residues(std::make_shared<TableRows>(rowNames.size(), length)) {}

void Table::setTree(const std::string& newick) {
    treeData = TreeData();
    if (newick.empty())
        return;
    treeData.stored = treeData.newick = treeData.first = newick;
    treeData.selected.resize(count());
    // Every sequence counts as named by the tree: three names give 0, 1, 2. The names must
    // therefore be in place before the tree is set.
    std::iota(treeData.selected.begin(), treeData.selected.end(), 0);
}

Table Table::fromModel(Vorn::AlignModel& model, std::string format) {
    Table table;
    table.formatName = std::move(format);
    boost::shared_ptr<Vorn::Alignment> alignment = model.getAlignment();
    model.setAlignment(nullptr);
    if (!alignment)
        return table;
    const Alnconv::HostRows rows = Alnconv::hostRows(*alignment);
    table.residueKind = kindOf(*alignment, rows.sequences);
    table.treeData = treeDataOf(*alignment);
    std::vector<SequencePtr> held;
    bool even = true;
    // Empty slots are skipped for names and sequences alike, which keeps the two lists in step.
    for (unsigned i = 0; i < alignment->getDimension(); ++i)
        if (SequencePtr sequence = alignment->getSequence(i)) {
            table.rowNames.push_back(sequence->getName());
            even = even && sequence->getData().size() == rows.length;
            held.push_back(std::move(sequence));
        }
    // From here held alone keeps the sequences for this table, so the alignment no longer prevents
    // their memory from being freed as inOneBlock copies them.
    alignment.reset();
    table.residues = std::make_shared<TableRows>(std::move(held), rows.length);
    if (!even)
        table.residues = table.residues->inOneBlock(true);
    return table;
}

// Sequences are released during the copy only if this table is the rows' one holder; a snapshot
// from rows() would otherwise lose them in the middle of a write. Later calls return the same
// block.
const char* Table::data() {
    if (!residues->data())
        residues = residues->inOneBlock(residues.use_count() == 1);
    return residues->data();
}

void Table::fill(Vorn::AlignModel& model, const TableRows* rows) const {
    boost::shared_ptr<Vorn::Alignment> alignment = Vorn::Alignment::create(
        residueKind == Kind::Protein ? Vorn::ProteinClass : Vorn::NucleicAcidClass, 0);
    for (std::size_t i = 0; i < count(); ++i) {
        SequencePtr sequence =
            Zent::createSequence(residueKind != Kind::Protein, residueKind == Kind::RNA);
        sequence->setName(rowNames[i]);
        if (rows)
            sequence->appendData(rows->row(i), static_cast<unsigned>(rows->length()));
        alignment->appendSequence(sequence, true);
    }
    boost::shared_ptr<Vorn::PhyData> data = alignment->getPhyData();
    if (data && !treeData.stored.empty()) {
        data->setTreeString(treeData.stored);
        data->setNewickTreeString(treeData.newick);
        std::vector<std::int32_t> selected = treeData.selected;
        data->setSelSeqInd(selected);
    }
    model.setAlignment(alignment);
}

Table Table::selected(const std::string& pattern) const {
    const cmn::Glob glob(pattern);
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < count(); ++i)
        if (glob.match(rowNames[i]))
            kept.push_back(i);
    Table table;
    table.formatName = formatName;
    table.residueKind = residueKind;
    table.characterSets = characterSets;
    for (std::size_t index : kept)
        table.rowNames.push_back(rowNames[index]);
    // A pattern that matches nothing gives a table of no rows that still has the old length.
    table.residues = residues->selected(kept);
    if (kept.size() == count())
        table.treeData = treeData;
    return table;
}

} // namespace ZentPy
