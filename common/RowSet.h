#ifndef ALNCONV_ROWSET_H
#define ALNCONV_ROWSET_H

#include "VornModel/Model.h"
#include "VornSeq/Alignment.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Alnconv {

// An alignment as the converter's own formats see it: one name and one row per sequence.
struct RowSet {
    std::vector<std::string> names;
    std::vector<std::vector<char>> rows;
};

enum class ResidueKind { Protein, DNA, RNA };

// Protein when any residue is one of E F I L P Q X Z (either case); otherwise RNA when some
// residue is U, else DNA.
ResidueKind guessKind(const std::vector<std::vector<char>>& rows);
// The same over rows held one after another.
ResidueKind guessKind(const char* residues, std::size_t size);

// A host alignment of the guessed kind holding the rows; the rows are emptied on the way.
boost::shared_ptr<Vorn::Alignment> makeAlignment(RowSet& rows);

// The names of the alignment's sequences, in order.
std::vector<std::string> sequenceNames(const Vorn::Alignment& alignment);

// The model's aligned rows with the sequences' names; false when the model holds no
// alignment or the host cannot align it.
bool takeRows(const Vorn::AlignModel& model, RowSet& rows);

// The rows to write, straight from the host's sequences: a row shorter than the longest is
// written padded with '-'.
struct HostRows {
    std::vector<const Vorn::Sequence*> sequences; // none null
    std::size_t length = 0;
};
HostRows hostRows(const Vorn::Alignment& alignment);

// The alignment's sequences, in order.
std::vector<boost::shared_ptr<Vorn::Sequence>> sequencesOf(const Vorn::Alignment& alignment);

// A new alignment of the same class holding these sequences, with the same phylogeny data
// when keepTree.
boost::shared_ptr<Vorn::Alignment>
rebuiltAlignment(const Vorn::Alignment& alignment,
                 const std::vector<boost::shared_ptr<Vorn::Sequence>>& sequences, bool keepTree);

// The same sequences, names, rows and tree as sequences of the given kind.
boost::shared_ptr<Vorn::Alignment> retypedAlignment(const Vorn::Alignment& alignment,
                                                    ResidueKind kind);

// The alignment carries a tree.
bool hasTree(const Vorn::Alignment* alignment);

} // namespace Alnconv

#endif
