#ifndef ZENT_PHYLIP_BLOCKLAYOUT_H
#define ZENT_PHYLIP_BLOCKLAYOUT_H

#include "io/InputFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zent::Phylip {

// A block of interleaved data as its first line shows it: one line per sequence, each of the
// same bytes, so that line k of the block begins k strides after the first. Its lines hold
// the residues of the columns from column on.
struct DataBlock {
    std::int64_t offset = 0;
    std::int64_t stride = 0;
    std::size_t textBytes = 0;
    std::int32_t column = 0;
    std::int32_t width = 0;
};

// The blocks of the interleaved data of count sequences of length residues that begin at
// dataStart, found from the first line of each block alone, the blank lines between them
// passed over; the names in the first block. False, with blocks to be ignored, when the
// data do not look like such blocks: the other lines are not looked at here.
bool layBlocks(const InputFile& in, std::int64_t dataStart, std::int32_t count, std::int32_t length,
               std::vector<DataBlock>& blocks);

} // namespace Zent::Phylip

#endif
