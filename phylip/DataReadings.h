#ifndef ZENT_PHYLIP_DATAREADINGS_H
#define ZENT_PHYLIP_DATAREADINGS_H

#include "phylip/DataPieces.h"
#include "phylip/SequenceTable.h"

#include <cstdint>
#include <functional>

namespace Zent::Phylip {

// The two layouts of PHYLIP sequence data, each read from where pieces begin into table in
// pieces of at most pieceLimit bytes. Empty lines, and lines of blanks and tabs
// only, are passed over; a line that begins while its sequence holds no residue yet is a name
// line.

// Sequential: each sequence complete, in its name line and further lines, before the next;
// complete(i) is called as soon as sequence i is, before the table goes on to the next. True
// when every sequence got all its residues.
bool readSequential(DataPieces& pieces, SequenceTable& table,
                    const std::function<void(std::int32_t)>& complete);

// Interleaved: blocks of one line per sequence, names in the first block, until the first
// sequence is complete. The table holds all sequences; every one must end up complete.
DataStatus readInterleaved(DataPieces& pieces, SequenceTable& table);

} // namespace Zent::Phylip

#endif
