#include "python/bridge/Table.h"

#include "common/RowSet.h"

#include "common/HostObjects.h"
#include "common/TreeText.h"

#include "VornCommon/Glob.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ZentPy {

namespace {

using SequencePtr = boost::shared_ptr<Vorn::Sequence>;

// Freed rows go back to the allocator's free lists, not to the system: handing their pages
// back every so often keeps the peak near one copy of the residues instead of two.
class PageReturner {
public:
    void freed(std::size_t bytes) {
        sinceTrim += bytes;
        if (sinceTrim < trimEvery)
            return;
        sinceTrim = 0;
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }

private:
    static constexpr std::size_t trimEvery = std::size_t(32) << 20;
    std::size_t sinceTrim = 0;
};

Kind kindOf(const Vorn::Alignment& alignment, const std::vector<const Vorn::Sequence*>& rows) {
    if (alignment.getSequenceClass() == Vorn::ProteinClass)
        return Kind::Protein;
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

Table::Table(std::vector<std::string> names, std::size_t length) : rowNames(std::move(names)) {
    allocate(rowNames.size(), length);
}

void Table::setTree(const std::string& newick) {
    treeData = TreeData();
    if (newick.empty())
        return;
    treeData.stored = treeData.newick = treeData.first = newick;
    treeData.selected.resize(count());
    std::iota(treeData.selected.begin(), treeData.selected.end(), 0);
}

void Table::allocate(std::size_t count, std::size_t length) {
    columns = length;
    // Left uninitialised: the pages are touched only as the rows are written.
    residues.reset(new char[std::max<std::size_t>(count * length, 1)]);
}

Table Table::fromModel(Vorn::AlignModel& model, std::string format) {
    Table table;
    table.formatName = std::move(format);
    boost::shared_ptr<Vorn::Alignment> alignment = model.getAlignment();
    model.setAlignment(nullptr);
    if (!alignment) {
        table.allocate(0, 0);
        return table;
    }
    const Alnconv::HostRows rows = Alnconv::hostRows(*alignment);
    table.residueKind = kindOf(*alignment, rows.sequences);
    table.treeData = treeDataOf(*alignment);
    std::vector<SequencePtr> held;
    for (unsigned i = 0; i < alignment->getDimension(); ++i)
        if (SequencePtr sequence = alignment->getSequence(i))
            held.push_back(std::move(sequence));
    alignment.reset();
    table.allocate(held.size(), rows.length);
    PageReturner pages;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const std::string& data = held[i]->getData();
        char* row = table.residues.get() + i * table.columns;
        std::memcpy(row, data.data(), data.size());
        // A shorter row is padded as the host's alignment pads it for the writers.
        std::memset(row + data.size(), '-', table.columns - data.size());
        table.rowNames.push_back(held[i]->getName());
        const std::size_t bytes = data.size();
        held[i].reset();
        pages.freed(bytes);
    }
    return table;
}

void Table::fill(Vorn::AlignModel& model) const {
    boost::shared_ptr<Vorn::Alignment> alignment = Vorn::Alignment::create(
        residueKind == Kind::Protein ? Vorn::ProteinClass : Vorn::NucleicAcidClass, 0);
    for (std::size_t i = 0; i < count(); ++i) {
        SequencePtr sequence =
            Zent::createSequence(residueKind != Kind::Protein, residueKind == Kind::RNA);
        sequence->setName(rowNames[i]);
        sequence->appendData(row(i), static_cast<unsigned>(columns));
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
    table.allocate(kept.size(), columns);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        std::memcpy(table.residues.get() + i * columns, row(kept[i]), columns);
        table.rowNames.push_back(rowNames[kept[i]]);
    }
    if (kept.size() == count())
        table.treeData = treeData;
    return table;
}

} // namespace ZentPy
