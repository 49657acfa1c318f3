#include "phylip/PHYReader.h"

#include "common/HostObjects.h"
#include "common/Report.h"
#include "phylip/DataReadings.h"
#include "phylip/HeaderScan.h"
#include "phylip/InterleavedAtOnce.h"
#include "phylip/TreeInput.h"

#include <algorithm>
#include <deque>

namespace Zent {

using namespace Phylip;

namespace {

const char* const unreadableHeader =
    "Couldn't read header of PHYLIP file (expecting two integers or Newick tree string)";

// Input without a size (not a regular file) is held from the start of its data, so that the
// interleaved reading can go back there: it is read no further than this, and the sequences
// it may make are held to as much again, which keeps such a read under 300 MB.
constexpr std::int64_t unsizedInputLimit = std::int64_t(1) << 27;
// What a sequence costs the host beyond its residues, counted high.
constexpr std::int64_t hostSequenceBytes = 256;

// Every sequence takes at least its name field and a byte per residue of the file after the
// header, so a header that asks for more is refused before anything is allocated. Without a
// size, the table's row and the host's sequences must fit the limit.
bool fitsInFile(const InputFile& in, std::int32_t sequenceCount, std::int32_t sequenceLength) {
    std::int64_t count = sequenceCount;
    std::int64_t available = in.remaining();
    if (available >= 0)
        return count * (static_cast<std::int64_t>(SequenceTable::nameField) + sequenceLength) <=
               available;
    return sequenceLength + count * (sequenceLength + hostSequenceBytes) <= unsizedInputLimit;
}

} // namespace

namespace Phylip {

// The host sequences of a reading, each made as soon as its residues are complete: nucleic
// acid, as nearly every file is, made again as amino acid at the end when a residue of any
// sequence says so. The residues are copied once, into the host's sequences.
class ReadSequences {
public:
    void add(const SequenceTable& table, std::int32_t i) {
        const char* residues = table.residues(i);
        const auto length = static_cast<unsigned>(table.length());
        if (!typeKnown)
            type.add(residues, length);
        boost::shared_ptr<Vorn::Sequence> sequence = createSequence(true, false);
        sequence->setName(table.name(i));
        sequence->appendData(residues, length);
        sequences.push_back(std::move(sequence));
    }

    void clear() {
        sequences.clear();
        type = SequenceType();
        typeKnown = false;
    }

    // The type of every sequence still to come, found while they were read.
    void knowType(const SequenceType& known) {
        type = known;
        typeKnown = true;
    }

    // The alignment of all sequences, of one class.
    boost::shared_ptr<Vorn::Alignment> alignment(TreeInput& tree) {
        auto alignment = Vorn::Alignment::create(
            type.aminoAcid ? Vorn::ProteinClass : Vorn::NucleicAcidClass, 0);
        if (tree.hasTree())
            tree.startMatching(sequences.size());
        // Each handed over as it is taken off, so the list is never held twice.
        for (std::size_t m = 0; !sequences.empty(); ++m) {
            boost::shared_ptr<Vorn::Sequence> sequence = std::move(sequences.front());
            sequences.pop_front();
            if (type.aminoAcid)
                sequence = madeAgain(*sequence);
            else if (type.uracil)
                static_cast<Vorn::NASequence&>(*sequence).setRNA(true, true);
            if (tree.hasTree())
                tree.match(sequence->getName(), static_cast<std::int32_t>(m));
            alignment->appendSequence(std::move(sequence), true);
        }
        return alignment;
    }

private:
    static boost::shared_ptr<Vorn::Sequence> madeAgain(const Vorn::Sequence& nucleic) {
        boost::shared_ptr<Vorn::Sequence> sequence = createSequence(false, false);
        sequence->setName(nucleic.getName());
        const std::string& data = nucleic.getData();
        sequence->appendData(data.data(), static_cast<unsigned>(data.size()));
        return sequence;
    }

    std::deque<boost::shared_ptr<Vorn::Sequence>> sequences;
    SequenceType type;
    bool typeKnown = false;
};

} // namespace Phylip

void PHYReader::visit(Vorn::AlignModel& model) {
    InputFile in;
    failed = false;
    if (!openFile(in))
        return;
    in.limitUnsized(unsizedInputLimit);
    if (parse(in, model))
        return;
    if (in.overLimit())
        reportPastLimit(in);
    reportFileFailure("Failed to read PHYLIP data for URL: ");
}

bool PHYReader::parse(InputFile& in, Vorn::AlignModel& model) {
    LineReader lines(in, dataLineEnds);
    TreeInput tree;
    std::int32_t sequenceCount, sequenceLength;
    if (!readTreeAndHeader(lines, tree, sequenceCount, sequenceLength))
        return false;
    if (!fitsInFile(in, sequenceCount, sequenceLength)) {
        reportPosition(lines.lineNumber());
        reportDataFailure(DataStatus::unexpectedEOF);
        return false;
    }
    // Not sized from the header: on a pipe the sequences come as the data arrive.
    ReadSequences sequences;
    if (!readData(in, lines, sequenceCount, sequenceLength, sequences) || in.overLimit())
        return false;
    auto alignment = sequences.alignment(tree);
    auto phyData = alignment->getPhyData();
    if (tree.hasTree() && phyData)
        tree.handOver(*phyData);
    model.setAlignment(alignment);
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
            reportPosition(lines.lineNumber());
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
    const bool scanned = nextLine(lines, pieceLimit, header) && scanHeader(header.text, numbers);
    // An empty file stops where its first line would be.
    if (!scanned || !numbers.countValid() || !numbers.lengthValid())
        reportPosition(std::max<std::size_t>(lines.lineNumber(), 1));
    if (!scanned) {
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
// the mark keeps within reach (on a pipe, by buffering what the first attempt read): the
// common layout at once, and when that does not take the data, line after line, which has
// the last word. Each layout has a table of its own: the sequential one holds one sequence
// at a time.
bool PHYReader::readData(InputFile& in, LineReader& lines, std::int32_t sequenceCount,
                         std::int32_t sequenceLength, ReadSequences& sequences) {
    lines.mark();
    {
        SequenceTable one(sequenceCount, sequenceLength, SequenceTable::Holds::oneAtATime);
        DataPieces pieces(in);
        if (readSequential(pieces, one, [&](std::int32_t i) { sequences.add(one, i); })) {
            lines.releaseMark();
            return true;
        }
    }
    sequences.clear();
    lines.backToMark();
    lines.releaseMark();
    SequenceTable all(sequenceCount, sequenceLength, SequenceTable::Holds::all);
    SequenceType type;
    if (worthReadingAtOnce(in.remaining(), threadsAllowed) &&
        readInterleavedAtOnce(in, in.tell(), all, type, threadsAllowed)) {
        sequences.knowType(type);
    } else {
        DataPieces pieces(in);
        DataStatus status = readInterleaved(pieces, all);
        if (status != DataStatus::ok) {
            // The data begin on the line after the header's.
            reportPosition(pieces.lineOfLastPiece(lines.lineNumber() + 1));
            reportDataFailure(status);
            return false;
        }
    }
    for (std::int32_t i = 0; i < sequenceCount; ++i) {
        sequences.add(all, i);
        all.dropRow(i);
    }
    return true;
}

void PHYReader::reportPosition(std::size_t line) {
    reportFailure(linePosition(line));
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

} // namespace Zent
