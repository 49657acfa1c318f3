#ifndef ZENT_COMMON_BLOCKROWSWRITER_H
#define ZENT_COMMON_BLOCKROWSWRITER_H

#include "common/RowSource.h"
#include "io/OutputFile.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Zent {

// How the block formats lay out their rows: each row behind its name padded to one width,
// width columns to a block (every column in one block when width is 0), a blank line between
// blocks. after, when given, adds the lines that follow a block's rows, for the block's
// first column and count of columns.
struct RowBlocks {
    std::size_t width = 0;
    std::size_t nameWidth = 0;
    std::function<void(std::string& text, std::size_t start, std::size_t count)> after;

    void write(OutputFile& out, const RowSource& rows, const std::vector<std::string>& names) const;
};

// The length of the longest name.
std::size_t longestName(const std::vector<std::string>& names);

} // namespace Zent

#endif
