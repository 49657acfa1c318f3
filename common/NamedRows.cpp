/*
 * Guesses the residue kind from the letters in the rows and builds a host alignment of that kind.
 * The guess comes first because it fixes the alignment's class and each sequence's type, and
 * because building empties the rows.
 */
#include "common/NamedRows.h"

#include "common/Bytes16.h"

#include <cstring>

namespace Zent {

namespace {

struct Letters {
    bool protein = false;
    bool uracil = false;
};

// Sixteen bytes at a time; the bytes past the last whole sixteen one by one.
Letters lettersIn(const std::vector<char>& row) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(row.data());
    Bytes16 protein = {};
    Bytes16 uracil = {};
    std::size_t at = 0;
    for (; at + 16 <= row.size(); at += 16) {
        // Setting bit 0x20 folds case: 'E' (0x45) becomes 'e' (0x65), and no other byte gives
        // 0x65.
        Bytes16 lower = load16(bytes + at) | 0x20;
        protein |= (Bytes16)((lower == 'e') | (lower == 'f') | (lower == 'i') | (lower == 'l') |
                             (lower == 'p') | (lower == 'q') | (lower == 'x') | (lower == 'z'));
        uracil |= (Bytes16)(lower == 'u');
    }
    Letters found{anySet(protein), anySet(uracil)};
    for (; at < row.size(); ++at) {
        const char c = row[at];
        // The length 16 leaves out the literal's closing NUL, so a zero byte in a row does not
        // count as protein.
        found.protein = found.protein || std::memchr("EFILPQXZefilpqxz", c, 16) != nullptr;
        found.uracil = found.uracil || c == 'U' || c == 'u';
    }
    return found;
}

} // namespace

ResidueKind guessKind(const Rows& rows) {
    bool uracil = false;
    for (const std::vector<char>& row : rows) {
        Letters found = lettersIn(row);
        // Protein outranks uracil, so no later row can change the answer; a U has to wait for the
        // last row.
        if (found.protein)
            return ResidueKind::Protein;
        uracil = uracil || found.uracil;
    }
    return uracil ? ResidueKind::RNA : ResidueKind::DNA;
}

boost::shared_ptr<Vorn::Alignment> makeAlignment(NamedRows& rows) {
    ResidueKind kind = guessKind(rows.rows);
    boost::shared_ptr<Vorn::Alignment> alignment = Vorn::Alignment::create(
        kind == ResidueKind::Protein ? Vorn::ProteinClass : Vorn::NucleicAcidClass, 0);
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        boost::shared_ptr<Vorn::Sequence> sequence =
            createSequence(kind != ResidueKind::Protein, kind == ResidueKind::RNA);
        sequence->setName(rows.names[i]);
        std::vector<char>& row = rows.rows[i];
        sequence->appendData(row.data(), static_cast<unsigned>(row.size()));
        // Swapping with an empty vector gives up the row's memory at once, where clear() would
        // keep its capacity.
        std::vector<char>().swap(row);
        alignment->appendSequence(sequence, true);
    }
    return alignment;
}

} // namespace Zent
