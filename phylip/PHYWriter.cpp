#include "phylip/PHYWriter.h"

#include "common/FileNames.h"
#include "common/HostObjects.h"
#include "common/TreeText.h"

#include <string>
#include <vector>

namespace Zent {

namespace {

// The labels of the sequences the file renamed, as the file names them. Renamed host
// sequences already carry their written names, which no other host name equals.
std::vector<TreeTranslation> withWrittenLabels(std::vector<TreeTranslation> table,
                                               const FileNames& names) {
    for (TreeTranslation& entry : table)
        if (const std::string* written = names.writtenFor(entry.label))
            entry.label = *written;
    return table;
}

// The tree in the form the PHYLIP reader takes ahead of the header, when it has branch
// lengths: the Newick line, then the translation table, whose labels name the sequences as
// the file does. A tree of this format brings the table in its tree text, or has it made
// from the sequences its tree selected; a tree read from NEXUS gives its first tree and the
// table of its TRANSLATE command.
void writeTree(OutputFile& out, const Vorn::Alignment& alignment, const Vorn::PhyData& phyData,
               const FileNames& names) {
    const std::string& newick = phyData.getNewickTreeString();
    if (!hasBranchLengths(newick)) {
        StoredTrees stored = storedTrees(alignment, phyData);
        if (stored.trees.empty() || !hasBranchLengths(stored.trees.front().newick))
            return;
        out.writeLine(stored.trees.front().newick);
        out.write(phylipTranslationTable(withWrittenLabels(std::move(stored.table), names)));
        return;
    }
    out.writeLine(newick);
    const std::string& tree = phyData.getTreeString();
    std::size_t table = tree.find("TRANSLATE");
    if (table == std::string::npos) {
        out.write(
            phylipTranslationTable(withWrittenLabels(selectionTable(alignment, phyData), names)));
        return;
    }
    std::size_t end = tree.find(';', table);
    out.writeLine(tree.substr(table, end == std::string::npos ? end : end - table + 1));
}

// The whole row on the line of its name: the phylogenetics programs take lines after the
// name line for sequences of their own, and one line per sequence is sequential and
// interleaved PHYLIP at once.
void writeRow(OutputFile& out, const std::string& name, const char* row, std::size_t length) {
    std::string field = name;
    field.resize(phylipNameWidth, ' ');
    field += ' ';
    out.write(field);
    out.writeLine(row, length);
}

// The host sequences renamed apart take the name the file shows, so that what the file shows
// is what the model holds.
constexpr NameRule phylipNames{phylipWrittenName, WrittenNames::Quotes::None, phylipNameWidth,
                               NameRule::Renamed::Written};

} // namespace

void PHYWriter::visit(Vorn::AlignModel& model) {
    RowsToWrite taken;
    if (const RowSource* rows = startWritingFrom(model, givenRows, taken, EmptyRows::Written))
        write(*taken.alignment, *rows, taken.dimension);
}

void PHYWriter::write(const Vorn::Alignment& alignment, const RowSource& rows,
                      unsigned sequenceCount) {
    OutputFile out;
    if (!openFile(out))
        return;
    const FileNames fileNames(alignment, rows.count(), phylipNames);
    if (boost::shared_ptr<Vorn::PhyData> phyData = alignment.getPhyData())
        writeTree(out, alignment, *phyData, fileNames);
    out.writeLine(std::to_string(sequenceCount) + " " + std::to_string(rows.length()));
    const std::vector<std::string>& names = fileNames.written();
    for (std::size_t i = 0; i < rows.count(); ++i)
        writeRow(out, names[i], rows.row(i), rows.length());
    finishFile(out);
}

} // namespace Zent
