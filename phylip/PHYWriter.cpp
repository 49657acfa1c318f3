#include "phylip/PHYWriter.h"

#include "common/HostObjects.h"
#include "common/WrittenNames.h"

#include <algorithm>

namespace Zent {

namespace {

constexpr std::size_t residuesPerLine = 50;

// The Newick line, and the translation table of the tree text from "TRANSLATE" through its
// first ';', when the tree has branch lengths.
void writeTree(OutputFile& out, const Vorn::PhyData& phyData) {
    const std::string& newick = phyData.getNewickTreeString();
    if (newick.find('(') == std::string::npos || newick.find(':') == std::string::npos)
        return;
    out.write(newick);
    out.put('\n');
    const std::string& tree = phyData.getTreeString();
    std::size_t table = tree.find("TRANSLATE");
    if (table == std::string::npos)
        return;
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
        writeTree(out, *phyData);
    out.write(std::to_string(sequenceCount) + " " + std::to_string(columnCount) + "\n");
    for (unsigned i = 0; i < rows.size(); ++i) {
        boost::shared_ptr<Vorn::Sequence> sequence = alignment->getSequence(i);
        writeRow(out, sequence ? sequence->getName() : std::string(), rows[i]);
    }
    finishFile(out);
}

} // namespace Zent
