#include "phylip/PHYReader.h"

#include "common/HostObjects.h"
#include "common/Report.h"
#include "phylip/DataReadings.h"
#include "phylip/HeaderScan.h"
#include "phylip/TreeInput.h"

namespace Zent {

using namespace Phylip;

namespace {

const char* const unreadableHeader =
    "Couldn't read header of PHYLIP file (expecting two integers or Newick tree string)";

// Tables for a file whose size cannot be known (not a regular file) are held to this size.
constexpr std::int64_t unsizedTableLimit = std::int64_t(1) << 28;

// Every residue takes at least one byte of the file after the header, so a header that asks
// for more is refused before anything is allocated.
bool fitsInFile(const InputFile& in, std::int32_t sequenceCount, std::int32_t sequenceLength) {
    std::int64_t residues = static_cast<std::int64_t>(sequenceCount) * sequenceLength;
    std::int64_t available = in.remaining();
    if (available >= 0)
        return residues <= available;
    std::int64_t names = static_cast<std::int64_t>(sequenceCount) * (SequenceTable::nameField + 1);
    return residues + names <= unsizedTableLimit;
}

} // namespace

void PHYReader::visit(Vorn::AlignModel& model) {
    InputFile in;
    failed = false;
    if (!openFile(in))
        return;
    if (!parse(in, model))
        reportFileFailure("Failed to read PHYLIP data for URL: ");
}

bool PHYReader::parse(InputFile& in, Vorn::AlignModel& model) {
    LineReader lines(in, dataLineEnds);
    TreeInput tree;
    std::int32_t sequenceCount, sequenceLength;
    if (!readTreeAndHeader(lines, tree, sequenceCount, sequenceLength))
        return false;
    if (!fitsInFile(in, sequenceCount, sequenceLength)) {
        reportDataFailure(DataStatus::unexpectedEOF);
        return false;
    }
    SequenceTable table(sequenceCount, sequenceLength);
    if (!readData(lines, table))
        return false;
    install(model, table, tree);
    return true;
}

// The first line is either the start of a tree, which the tree input reads up to the header,
// or the header itself, read again.
bool PHYReader::readTreeAndHeader(LineReader& lines, TreeInput& tree, std::int32_t& sequenceCount,
                                  std::int32_t& sequenceLength) {
    LinePiece first;
    lines.mark();
    if (nextLine(lines, firstLineLimit, first) && TreeInput::beginsTree(first.text)) {
        if (!tree.read(lines, first)) {
            reportFailure("Unexpected EOF while reading tree block");
            return false;
        }
    } else {
        lines.backToMark();
    }
    return readHeader(lines, sequenceCount, sequenceLength);
}

bool PHYReader::readHeader(LineReader& lines, std::int32_t& sequenceCount,
                           std::int32_t& sequenceLength) {
    LinePiece header;
    HeaderNumbers numbers;
    if (!nextLine(lines, pieceLimit, header) || !scanHeader(header.text, numbers)) {
        reportFailure(unreadableHeader);
        return false;
    }
    if (!numbers.countValid()) {
        reportFailure("Couldn't parse number of sequences from header");
        return false;
    }
    if (!numbers.lengthValid()) {
        reportFailure("Couldn't parse sequence length from header");
        return false;
    }
    sequenceCount = static_cast<std::int32_t>(numbers.count);
    sequenceLength = static_cast<std::int32_t>(numbers.length);
    // The data begin after the header's line end, however long the line.
    lines.skipLine();
    return true;
}

// Sequential first, without a word; when that fails, interleaved from the same start, which
// the mark keeps within reach (on a pipe, by buffering what the first attempt read).
bool PHYReader::readData(LineReader& lines, SequenceTable& table) {
    lines.mark();
    if (readSequential(lines, table)) {
        lines.releaseMark();
        return true;
    }
    lines.backToMark();
    lines.releaseMark();
    DataStatus status = readInterleaved(lines, table);
    if (status == DataStatus::ok)
        return true;
    reportDataFailure(status);
    return false;
}

void PHYReader::reportDataFailure(DataStatus status) {
    switch (status) {
    case DataStatus::unexpectedChar:
        reportFailure("Corrupt or invalid PHYLIP file: unexpected char");
        reportFailure("Corrupt or invalid PHYLIP file: failed reading sequence data");
        break;
    case DataStatus::tooManyResidues:
        reportFailure("Corrupt or invalid PHYLIP file: too many residues");
        reportFailure("Corrupt or invalid PHYLIP file: failed reading sequence data");
        break;
    case DataStatus::unexpectedEOF:
        reportFailure("Corrupt or invalid PHYLIP file: unexpected EOF");
        break;
    case DataStatus::tooFewResidues:
        reportFailure("Corrupt or invalid PHYLIP file: too few residues");
        break;
    case DataStatus::ok:
        return;
    }
    reportFailure("Failed to read interleaved sequences");
    reportFailure("PHYLIP file is corrupt or invalid");
}

// Builds the alignment, all sequences of one class, and hands it to the model.
void PHYReader::install(Vorn::AlignModel& model, const SequenceTable& table, TreeInput& tree) {
    bool aminoAcid, uracil;
    table.detectSequenceType(aminoAcid, uracil);
    auto alignment =
        Vorn::Alignment::create(aminoAcid ? Vorn::ProteinClass : Vorn::NucleicAcidClass, 0);
    if (tree.hasTree())
        tree.startMatching(static_cast<std::size_t>(table.count()));
    for (std::int32_t m = 0; m < table.count(); ++m) {
        boost::shared_ptr<Vorn::Sequence> sequence = createSequence(!aminoAcid, uracil);
        sequence->setName(table.name(m));
        sequence->appendData(table.residues(m), static_cast<unsigned>(table.length()));
        alignment->appendSequence(sequence, true);
        if (tree.hasTree())
            tree.match(sequence->getName(), m);
    }
    auto phyData = alignment->getPhyData();
    if (tree.hasTree() && phyData)
        tree.handOver(*phyData);
    model.setAlignment(alignment);
}

} // namespace Zent
