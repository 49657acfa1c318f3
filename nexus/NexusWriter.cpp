#include "nexus/NexusWriter.h"

#include "common/HostObjects.h"
#include "common/TreeText.h"

#include <algorithm>

namespace Zent {
namespace Nexus {

namespace {

constexpr std::size_t residuesPerLine = 50;

// The writer leaves the host's names as they are.
constexpr NameRule nexusNames{nexusWrittenName, WrittenNames::Quotes::Nexus, std::string::npos,
                              NameRule::Renamed::Unchanged};

// The word for the first sequence's kind, or null when it is none of the three.
const char* dataTypeWord(const boost::shared_ptr<Vorn::Sequence>& sequence) {
    if (!sequence)
        return nullptr;
    if (sequence->isDNA())
        return "DNA";
    if (sequence->isRNA())
        return "RNA";
    if (sequence->isProtein())
        return "PROTEIN";
    return nullptr;
}

// A row in lines of 50 residues, a line break after every 50th and after the last.
void writeRow(OutputFile& out, const char* row, std::size_t length) {
    for (std::size_t at = 0; at < length; at += residuesPerLine) {
        std::size_t count = std::min(residuesPerLine, length - at);
        out.write(row + at, count);
        if (count == residuesPerLine)
            out.endLine();
    }
    out.endLine();
}

} // namespace

void NexusWriter::visit(Vorn::AlignModel& model) {
    RowsToWrite taken;
    const RowSource* rows = startWritingFrom(model, givenRows, taken);
    if (!rows)
        return;
    const char* dataType = dataTypeWord(taken.alignment->getSequence(0));
    if (!dataType) {
        reportFailure("Incorrect sequence type for alignment");
        return;
    }
    OutputFile out;
    if (!openFile(out))
        return;
    writeDocument(out, *taken.alignment, taken.dimension, *rows, dataType);
    finishFile(out);
}

void NexusWriter::writeDocument(OutputFile& out, const Vorn::Alignment& alignment,
                                unsigned dimension, const RowSource& rows, const char* dataType) {
    out.writeLine("#NEXUS");
    boost::shared_ptr<Vorn::PhyData> phyData = alignment.getPhyData();
    if (phyData)
        out.endLine();
    out.writeLine("BEGIN DATA;");
    out.writeLine("DIMENSIONS  NTAX=" + std::to_string(dimension) +
                  " NCHAR=" + std::to_string(rows.length()) + ";");
    out.writeLine(std::string("FORMAT DATATYPE=") + dataType + " MISSING=? GAP=- ;");
    out.writeLine("MATRIX");
    const FileNames names(alignment, rows.count(), nexusNames);
    for (std::size_t i = 0; i < rows.count(); ++i) {
        out.write(names.written()[i]);
        out.put(' ');
        writeRow(out, rows.row(i), rows.length());
    }
    out.writeLine(";");
    out.writeLine("END;");
    if (sets)
        out.write(nexusSetsBlock(*sets));
    if (phyData)
        out.write(treesBlock(alignment, *phyData, names));
}

// The stored trees as a TREES block, the labels that name sequences written as the matrix
// wrote those names.
std::string NexusWriter::treesBlock(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData,
                                    const FileNames& names) {
    StoredTrees stored = storedTrees(alignment, phyData);
    return nexusTreesBlock(stored,
                           [&names](const std::string& label) { return names.writtenFor(label); });
}

} // namespace Nexus
} // namespace Zent
