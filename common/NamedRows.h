#ifndef ZENT_COMMON_NAMEDROWS_H
#define ZENT_COMMON_NAMEDROWS_H

#include "common/HostObjects.h"

#include "VornSeq/Alignment.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Zent {

// An alignment as a text reader collects it before the host sees it: one name and one row
// per sequence.
struct NamedRows {
    std::vector<std::string> names;
    Rows rows;
};

enum class ResidueKind { Protein, DNA, RNA };

// Protein when any residue is one of E F I L P Q X Z (either case); otherwise RNA when some
// residue is U, else DNA.
ResidueKind guessKind(const Rows& rows);

// A host alignment of the guessed kind holding the rows; each row is given back as soon as
// the host holds its copy, so the residues are held about once on the way.
boost::shared_ptr<Vorn::Alignment> makeAlignment(NamedRows& rows);

} // namespace Zent

#endif
