#ifndef ZENT_PHYLIP_INTERLEAVEDATONCE_H
#define ZENT_PHYLIP_INTERLEAVEDATONCE_H

#include "io/InputFile.h"
#include "phylip/SequenceTable.h"

#include <cstdint>

namespace Zent::Phylip {

// Data of this many bytes are enough for more than one of the allowed threads: on one, the
// line reading is as fast.
bool worthReadingAtOnce(std::int64_t dataBytes, unsigned allowed);

// Interleaved data of the common layout read at once, each of up to allowed threads (this one
// among them) storing a share of the rows of every block: on input that can seek, where the lines
// of each block are alike in bytes and residues (see BlockLayout). True with every name and residue
// stored in table exactly as readInterleaved stores them, and the type of all residues in type;
// false when the data are anything else, with the input where it was and the table to be read again
// from the start by readInterleaved, which then gives the result and its failure as it always does.
bool readInterleavedAtOnce(const InputFile& in, std::int64_t dataStart, SequenceTable& table,
                           SequenceType& type, unsigned allowed);

} // namespace Zent::Phylip

#endif
