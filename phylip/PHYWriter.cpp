#include "phylip/PHYWriter.h"

#include "common/HostObjects.h"
#include "common/TreeText.h"
#include "common/WrittenNames.h"

#include <algorithm>

namespace Zent {

namespace {

constexpr std::size_t residuesPerLine = 50;

// The tree in the form the PHYLIP reader takes ahead of the header, when it has branch
// lengths: the Newick line, then the translation table. A tree of this format brings the
// table in its tree text, or has it made from the sequences its tree selected; a tree read
// from NEXUS gives its first tree and the table of its TRANSLATE command.
void writeTree(OutputFile& out, const Vorn::Alignment& alignment, const Vorn::PhyData& phyData) {
    auto hasBranchLengths = [](const std::string& newick) {
        return newick.find('(') != std::string::npos && newick.find(':') != std::string::npos;
    };
    const std::string& newick = phyData.getNewickTreeString();
    if (!hasBranchLengths(newick)) {
        StoredTrees stored = storedTrees(alignment, phyData);
        if (stored.trees.empty() || !hasBranchLengths(stored.trees.front().newick))
            return;
        out.write(stored.trees.front().newick);
        out.put('\n');
        out.write(phylipTranslationTable(stored.table));
        return;
    }
    out.write(newick);
    out.put('\n');
    const std::string& tree = phyData.getTreeString();
    std::size_t table = tree.find("TRANSLATE");
    if (table == std::string::npos) {
        out.write(phylipTranslationTable(selectionTable(alignment, phyData)));
        return;
    }
    std::size_t end = tree.find(';', table);
    out.write(tree.substr(table, end == std::string::npos ? end : end - table + 1));
    out.put('\n');
}

void writeRow(OutputFile& out, const std::string& name, const std::vector<char>& row) {
    std::string field = phylipWrittenName(name);
    field.resize(phylipNameWidth, ' ');
    field += ' ';
    out.write(field);
    // One line end per line of residues and none more: the field's PHYLIP readers take an
    // empty line after a row of a multiple of 50 residues for a missing sequence.
    std::size_t at = 0;
    do {
        std::size_t count = std::min(residuesPerLine, row.size() - at);
        out.write(row.data() + at, count);
        out.put('\n');
        at += count;
    } while (at < row.size());
}

} // namespace

void PHYWriter::visit(Vorn::AlignModel& model) {
    failed = false;
    boost::shared_ptr<Vorn::Alignment> alignment = model.getAlignment();
    Rows rows;
    unsigned sequenceCount = 0;
    if (!alignment || !takeAlignedRows(*alignment, rows, sequenceCount)) {
        reportFailure("Failed to get alignment data");
        return;
    }
    std::size_t columnCount = rows.empty() ? 0 : rows.front().size();
    OutputFile out;
    if (!openFile(out))
        return;
    if (boost::shared_ptr<Vorn::PhyData> phyData = alignment->getPhyData())
        writeTree(out, *alignment, *phyData);
    out.write(std::to_string(sequenceCount) + " " + std::to_string(columnCount) + "\n");
    for (unsigned i = 0; i < rows.size(); ++i) {
        boost::shared_ptr<Vorn::Sequence> sequence = alignment->getSequence(i);
        writeRow(out, sequence ? sequence->getName() : std::string(), rows[i]);
    }
    finishFile(out);
}

} // namespace Zent
