/*
 * Moves alignments between the host's objects and plain names and rows, and guesses from the
 * letters whether rows are protein, DNA or RNA. On the way in, makeAlignment() guesses the kind,
 * creates the host alignment of the matching class and fills it row by row. On the way out,
 * takeRows() fetches aligned rows with their names, while hostRows() borrows raw pointers to the
 * host's sequences and owns nothing. rebuiltAlignment() and retypedAlignment() share one helper
 * that builds a new alignment and can carry the phylogeny data over.
 */
#include "common/RowSet.h"

#include "common/Bytes16.h"

#include "common/HostObjects.h"

#include <algorithm>
#include <cstring>

namespace Alnconv {

namespace {

struct Letters {
    bool protein = false;
    bool uracil = false;
};

// Sixteen bytes at a time; the bytes past the last whole sixteen one by one.
Letters lettersIn(const char* row, std::size_t size) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(row);
    Bytes16 protein = {};
    Bytes16 uracil = {};
    std::size_t at = 0;
    // A row of 40 bytes takes two rounds here, for bytes 0 to 31, and leaves 32 to 39 to the
    // second loop. Matches gather in the two masks and are tested once, after the loop.
    for (; at + 16 <= size; at += 16) {
        // Setting bit 0x20 folds upper case onto lower: 'E' (0x45) and 'e' (0x65) both give 0x65
        // and no other byte does, so one comparison serves both cases.
        Bytes16 lower = load16(bytes + at) | 0x20;
        protein |= (Bytes16)((lower == 'e') | (lower == 'f') | (lower == 'i') | (lower == 'l') |
                             (lower == 'p') | (lower == 'q') | (lower == 'x') | (lower == 'z'));
        uracil |= (Bytes16)(lower == 'u');
    }
    Letters found{anySet(protein), anySet(uracil)};
    for (; at < size; ++at) {
        const char c = row[at];
        // The count of 16 leaves out the string's closing zero, so a zero byte in a row is no
        // match.
        found.protein = found.protein || std::memchr("EFILPQXZefilpqxz", c, 16) != nullptr;
        found.uracil = found.uracil || c == 'U' || c == 'u';
    }
    return found;
}

} // namespace

ResidueKind guessKind(const std::vector<std::vector<char>>& rows) {
    bool uracil = false;
    // A protein letter settles the answer at once, but a U has to wait for the remaining rows:
    // "ACGU" followed by "MKL" is Protein because of the L. No rows at all give DNA.
    for (const std::vector<char>& row : rows) {
        Letters found = lettersIn(row.data(), row.size());
        if (found.protein)
            return ResidueKind::Protein;
        uracil = uracil || found.uracil;
    }
    return uracil ? ResidueKind::RNA : ResidueKind::DNA;
}

ResidueKind guessKind(const char* residues, std::size_t size) {
    Letters found = lettersIn(residues, size);
    return found.protein  ? ResidueKind::Protein
           : found.uracil ? ResidueKind::RNA
                          : ResidueKind::DNA;
}

boost::shared_ptr<Vorn::Alignment> makeAlignment(RowSet& rows) {
    ResidueKind kind = guessKind(rows.rows);
    boost::shared_ptr<Vorn::Alignment> alignment = Vorn::Alignment::create(
        kind == ResidueKind::Protein ? Vorn::ProteinClass : Vorn::NucleicAcidClass, 0);
    // Needs a name for each row, as names[i] is read unchecked. The cast to unsigned relies on
    // rows no longer than UINT_MAX, which RowsReader checks before it calls this.
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        boost::shared_ptr<Vorn::Sequence> sequence =
            Zent::createSequence(kind != ResidueKind::Protein, kind == ResidueKind::RNA);
        sequence->setName(rows.names[i]);
        std::vector<char>& row = rows.rows[i];
        sequence->appendData(row.data(), static_cast<unsigned>(row.size()));
        // Swapping with an empty vector gives the row's memory back before the next row is added;
        // clear() would keep the capacity.
        std::vector<char>().swap(row);
        alignment->appendSequence(sequence, true);
    }
    return alignment;
}

std::vector<std::string> sequenceNames(const Vorn::Alignment& alignment) {
    std::vector<std::string> names;
    boost::shared_ptr<Vorn::Sequence> sequence;
    for (unsigned i = 0; i < alignment.getDimension(); ++i) {
        alignment.getSequence(sequence, i);
        // An empty pointer still adds a name, an empty one, so that names[i] stays the name of
        // sequence i; takeRows() pairs names and rows by that index.
        names.push_back(sequence ? sequence->getName() : std::string());
    }
    return names;
}

bool takeRows(const Vorn::AlignModel& model, RowSet& rows) {
    boost::shared_ptr<Vorn::Alignment> alignment = model.getAlignment();
    if (!alignment)
        return false;
    rows.rows.clear();
    unsigned dimension = 0;
    if (!Zent::takeAlignedRows(*alignment, rows.rows, dimension))
        return false;
    // Names are set after the rows have been fetched, so a false return leaves rows.names as it
    // was, though rows.rows may already be cleared.
    rows.names = sequenceNames(*alignment);
    // A row without a sequence, or a sequence without a row, has nothing to be written with.
    const std::size_t count = std::min(rows.names.size(), rows.rows.size());
    rows.names.resize(count);
    rows.rows.resize(count);
    return true;
}

HostRows hostRows(const Vorn::Alignment& alignment) {
    HostRows rows;
    rows.sequences.reserve(alignment.getDimension());
    boost::shared_ptr<Vorn::Sequence> sequence;
    for (unsigned i = 0; i < alignment.getDimension(); ++i) {
        alignment.getSequence(sequence, i);
        // Skipping empty pointers makes the result shorter than getDimension(), which is how
        // RowsWriter notices them. The raw pointers stay valid only while something else, normally
        // the alignment, owns the sequences.
        if (sequence)
            rows.sequences.push_back(sequence.get());
    }
    rows.length = alignment.getLength();
    return rows;
}

namespace {

boost::shared_ptr<Vorn::Alignment>
alignmentOf(Vorn::SequenceClass sequenceClass, const Vorn::Alignment& alignment,
            const std::vector<boost::shared_ptr<Vorn::Sequence>>& sequences, bool keepTree) {
    boost::shared_ptr<Vorn::Alignment> rebuilt = Vorn::Alignment::create(sequenceClass, 0);
    for (const boost::shared_ptr<Vorn::Sequence>& sequence : sequences)
        rebuilt->appendSequence(sequence, true);
    boost::shared_ptr<Vorn::PhyData> from = alignment.getPhyData();
    boost::shared_ptr<Vorn::PhyData> to = rebuilt->getPhyData();
    // The phylogeny data is copied only when the source has it set. The selected sequence indices
    // go over unchanged, not renumbered, so a caller that reorders or drops sequences must take
    // that into account when choosing keepTree.
    if (keepTree && from && to && from->isSet()) {
        to->setTreeString(from->getTreeString());
        to->setNewickTreeString(from->getNewickTreeString());
        std::vector<std::int32_t> indices = from->getSelSeqInd();
        to->setSelSeqInd(indices);
    }
    return rebuilt;
}

} // namespace

boost::shared_ptr<Vorn::Alignment>
rebuiltAlignment(const Vorn::Alignment& alignment,
                 const std::vector<boost::shared_ptr<Vorn::Sequence>>& sequences, bool keepTree) {
    return alignmentOf(alignment.getSequenceClass(), alignment, sequences, keepTree);
}

boost::shared_ptr<Vorn::Alignment> retypedAlignment(const Vorn::Alignment& alignment,
                                                    ResidueKind kind) {
    std::vector<boost::shared_ptr<Vorn::Sequence>> sequences;
    // The loop's reference to the member keeps the whole temporary HostRows alive until the loop
    // ends.
    for (const Vorn::Sequence* old : hostRows(alignment).sequences) {
        boost::shared_ptr<Vorn::Sequence> sequence =
            Zent::createSequence(kind != ResidueKind::Protein, kind == ResidueKind::RNA);
        sequence->setName(old->getName());
        const std::string& data = old->getData();
        sequence->appendData(data.data(), static_cast<unsigned>(data.size()));
        sequences.push_back(sequence);
    }
    return alignmentOf(kind == ResidueKind::Protein ? Vorn::ProteinClass : Vorn::NucleicAcidClass,
                       alignment, sequences, true);
}

std::vector<boost::shared_ptr<Vorn::Sequence>> sequencesOf(const Vorn::Alignment& alignment) {
    std::vector<boost::shared_ptr<Vorn::Sequence>> sequences;
    // Unlike hostRows(), this shares ownership and drops nothing, so position i is the alignment's
    // sequence i.
    for (unsigned i = 0; i < alignment.getDimension(); ++i)
        sequences.push_back(alignment.getSequence(i));
    return sequences;
}

bool hasTree(const Vorn::Alignment* alignment) {
    // No alignment and no phylogeny data both count as no tree; either of the two tree strings is
    // enough for one.
    boost::shared_ptr<Vorn::PhyData> data = alignment ? alignment->getPhyData() : nullptr;
    return data && (!data->getTreeString().empty() || !data->getNewickTreeString().empty());
}

} // namespace Alnconv
