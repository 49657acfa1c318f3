#include "phylip/PHYWriter.h"

#include "common/HostObjects.h"
#include "common/TreeText.h"
#include "common/WrittenNames.h"

#include <string>
#include <vector>

namespace Zent {

namespace {

// The tree in the form the PHYLIP reader takes ahead of the header, when it has branch
// lengths: the Newick line, then the translation table. A tree of this format brings the
// table in its tree text, or has it made from the sequences its tree selected; a tree read
// from NEXUS gives its first tree and the table of its TRANSLATE command.
void writeTree(OutputFile& out, const Vorn::Alignment& alignment, const Vorn::PhyData& phyData) {
    const std::string& newick = phyData.getNewickTreeString();
    if (!hasBranchLengths(newick)) {
        StoredTrees stored = storedTrees(alignment, phyData);
        if (stored.trees.empty() || !hasBranchLengths(stored.trees.front().newick))
            return;
        out.writeLine(stored.trees.front().newick);
        out.write(phylipTranslationTable(stored.table));
        return;
    }
    out.writeLine(newick);
    const std::string& tree = phyData.getTreeString();
    std::size_t table = tree.find("TRANSLATE");
    if (table == std::string::npos) {
        out.write(phylipTranslationTable(selectionTable(alignment, phyData)));
        return;
    }
    std::size_t end = tree.find(';', table);
    out.writeLine(tree.substr(table, end == std::string::npos ? end : end - table + 1));
}

// The whole row on the line of its name: the phylogenetics programs take lines after the
// name line for sequences of their own, and one line per sequence is sequential and
// interleaved PHYLIP at once.
void writeRow(OutputFile& out, const std::string& name, const std::vector<char>& row) {
    std::string field = name;
    field.resize(phylipNameWidth, ' ');
    field += ' ';
    out.write(field);
    out.writeLine(row.data(), row.size());
}

// The names the file shows, and the host sequences renamed to them where a name had to be
// made unique, so that what the file shows is what the model holds.
std::vector<std::string> uniqueWrittenNames(const Vorn::Alignment& alignment, std::size_t count) {
    std::vector<boost::shared_ptr<Vorn::Sequence>> sequences(count);
    std::vector<std::string> names(count);
    for (std::size_t i = 0; i < count; ++i) {
        alignment.getSequence(sequences[i], static_cast<unsigned>(i));
        if (sequences[i])
            names[i] = sequences[i]->getName();
    }
    std::vector<std::string> written(count);
    std::vector<WrittenNames::Claimed> claimed = phylipWrittenNames(names);
    for (std::size_t i = 0; i < count; ++i) {
        written[i] = std::move(claimed[i].written);
        if (sequences[i] && !claimed[i].suffix.empty())
            sequences[i]->setName(written[i]);
    }
    return written;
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
    out.writeLine(std::to_string(sequenceCount) + " " + std::to_string(columnCount));
    std::vector<std::string> names = uniqueWrittenNames(*alignment, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        writeRow(out, names[i], rows[i]);
    finishFile(out);
}

} // namespace Zent
