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

private:
    std::size_t blocksAtOnce(const RowSource& rows, std::size_t lineBytes) const;
    void writeEach(OutputFile& out, const RowSource& rows, const std::vector<std::string>& names,
                   std::size_t step) const;
    void writeGathered(OutputFile& out, const RowSource& rows,
                       const std::vector<std::string>& names, std::size_t blocks,
                       std::size_t lineBytes) const;
    // The name padded to nameWidth, the columns and the line end from to; returns the end.
    char* putLine(char* to, const std::string& name, const char* columns, std::size_t count) const;
    void writeAfter(OutputFile& out, std::size_t start, std::size_t count) const;
};

// The length of the longest name.
std::size_t longestName(const std::vector<std::string>& names);

} // namespace Zent

#endif
