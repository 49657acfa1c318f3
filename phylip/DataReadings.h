#ifndef ZENT_PHYLIP_DATAREADINGS_H
#define ZENT_PHYLIP_DATAREADINGS_H

#include "io/LineReader.h"
#include "phylip/SequenceTable.h"

namespace Zent::Phylip {

// The two layouts of PHYLIP sequence data, each read from the current line on into table in
// pieces of at most pieceLimit bytes. Empty lines, and lines of blanks and tabs
// only, are passed over; a line that begins while its sequence holds no residue yet is a name
// line.

// Sequential: each sequence complete, in its name line and further lines, before the next.
// True when every sequence got all its residues.
bool readSequential(LineReader& lines, SequenceTable& table);

// Interleaved: blocks of one line per sequence, names in the first block, until the first
// sequence is complete. Clears the table first; every sequence must end up complete.
DataStatus readInterleaved(LineReader& lines, SequenceTable& table);

} // namespace Zent::Phylip

#endif
