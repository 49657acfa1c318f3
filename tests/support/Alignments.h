#ifndef ZENT_TESTS_ALIGNMENTS_H
#define ZENT_TESTS_ALIGNMENTS_H

// Host alignments built from plain names and residues, and read back into them, so that a
// test states an alignment in one line and compares what a reader made with ==.

#include "VornModel/Model.h"

#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <string>
#include <vector>

namespace ZentTest {

enum class Kind { Protein, DNA, RNA };

// "protein", "DNA" or "RNA".
const char* kindName(Kind kind);
// What the host's flags say of the sequence: protein, else RNA or DNA.
Kind kindOf(const Vorn::Sequence& sequence);

// One sequence's name and residues.
struct Seq {
    std::string name;
    std::string residues;

    bool operator==(const Seq& other) const {
        return name == other.name && residues == other.residues;
    }
};
using Seqs = std::vector<Seq>;

void PrintTo(const Seq& seq, std::ostream* out);

// A host sequence of the kind: amino acids, or nucleic acids flagged RNA or not.
boost::shared_ptr<Vorn::Sequence> makeSequence(Kind kind, const Seq& seq);
// A host alignment of the kind's class holding the sequences in order.
boost::shared_ptr<Vorn::Alignment> makeAlignment(Kind kind, const Seqs& seqs);
// A model holding that alignment, as a reader would leave it.
Vorn::AlignModel modelOf(const Seqs& seqs, Kind kind = Kind::DNA);

// Each sequence's name and stored residues, in order.
Seqs sequencesOf(const Vorn::Alignment& alignment);
// The same of the model's alignment; none when it holds no alignment.
Seqs contentOf(const Vorn::AlignModel& model);

} // namespace ZentTest

#endif
