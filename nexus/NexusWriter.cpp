#include "nexus/NexusWriter.h"

#include "common/HostObjects.h"
#include "common/TreeText.h"
#include "common/WrittenNames.h"

#include <algorithm>
#include <unordered_map>

namespace Zent {
namespace Nexus {

namespace {

constexpr std::size_t residuesPerLine = 50;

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
void writeRow(OutputFile& out, const std::vector<char>& row) {
    for (std::size_t at = 0; at < row.size(); at += residuesPerLine) {
        std::size_t count = std::min(residuesPerLine, row.size() - at);
        out.write(row.data() + at, count);
        if (count == residuesPerLine)
            out.endLine();
    }
    out.endLine();
}

} // namespace

void NexusWriter::visit(Vorn::AlignModel& model) {
    failed = false;
    boost::shared_ptr<Vorn::Alignment> alignment;
    Rows rows;
    unsigned dimension = 0;
    if (!rowsToWrite(model, alignment, rows, dimension))
        return;
    const char* dataType = dataTypeWord(alignment->getSequence(0));
    if (!dataType) {
        reportFailure("Incorrect sequence type for alignment");
        return;
    }
    OutputFile out;
    if (!openFile(out))
        return;
    writeDocument(out, *alignment, dimension, rows, dataType);
    finishFile(out);
}

void NexusWriter::writeDocument(OutputFile& out, const Vorn::Alignment& alignment,
                                unsigned dimension, const std::vector<std::vector<char>>& rows,
                                const char* dataType) {
    out.writeLine("#NEXUS");
    boost::shared_ptr<Vorn::PhyData> phyData = alignment.getPhyData();
    if (phyData)
        out.endLine();
    out.writeLine("BEGIN DATA;");
    out.writeLine("DIMENSIONS  NTAX=" + std::to_string(dimension) +
                  " NCHAR=" + std::to_string(rows[0].size()) + ";");
    out.writeLine(std::string("FORMAT DATATYPE=") + dataType + " MISSING=? GAP=- ;");
    out.writeLine("MATRIX");
    WrittenNames names(WrittenNames::Quotes::Nexus);
    std::unordered_map<std::string, std::string> writtenOf;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string name = sequenceNameAt(alignment, static_cast<std::int32_t>(i));
        std::string written = names.claim(nexusWrittenName(name)).written;
        out.write(written);
        out.put(' ');
        writeRow(out, rows[i]);
        writtenOf.emplace(std::move(name), std::move(written));
    }
    out.writeLine(";");
    out.writeLine("END;");
    if (phyData)
        out.write(treesBlock(alignment, *phyData, writtenOf));
}

// The stored trees as a TREES block, the labels of the table written as the matrix wrote
// the names they stand for.
std::string NexusWriter::treesBlock(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData,
                                    const std::unordered_map<std::string, std::string>& writtenOf) {
    StoredTrees stored = storedTrees(alignment, phyData);
    return nexusTreesBlock(stored, [&](const std::string& label) {
        auto written = writtenOf.find(label);
        return written != writtenOf.end() ? written->second : nexusWrittenName(label);
    });
}

} // namespace Nexus
} // namespace Zent
