#include "common/BlockRowsWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zent {

namespace {

// Each row is far from the last in memory: without being asked ahead for, each row's columns
// came in from memory while the writer waited. Asked for this many rows ahead, they are on
// their way while the rows before them are laid out.
constexpr std::size_t rowsAhead = 16;

// The lines of the blocks laid out at once gather in at most about this many bytes.
constexpr std::size_t linesBytes = std::size_t(1) << 20;

// Asks for the bytes [first, last) a line of the cache at a time, where the machine can.
inline void askAhead(const char* first, const char* last) {
#if defined(__SSE2__)
    for (const char* at = first; at < last; at += 64)
        _mm_prefetch(at, _MM_HINT_T0);
    _mm_prefetch(last - 1, _MM_HINT_T0);
#else
    (void)first;
    (void)last;
#endif
}

} // namespace

std::size_t RowBlocks::blocksAtOnce(const RowSource& rows, std::size_t lineBytes) const {
    if (width == 0 || rows.count() * lineBytes > linesBytes)
        return 1;
    return std::max<std::size_t>(1, linesBytes / (rows.count() * lineBytes));
}

void RowBlocks::write(OutputFile& out, const RowSource& rows,
                      const std::vector<std::string>& names) const {
    const std::size_t step = width ? width : rows.length();
    const std::size_t lineBytes = std::max(nameWidth, longestName(names)) + step + 1;
    const std::size_t blocks = blocksAtOnce(rows, lineBytes);
    if (blocks > 1)
        writeGathered(out, rows, names, blocks, lineBytes);
    else
        writeEach(out, rows, names, step);
}

void RowBlocks::writeEach(OutputFile& out, const RowSource& rows,
                          const std::vector<std::string>& names, std::size_t step) const {
    const std::size_t length = rows.length();
    // Each name is followed by its share of these, not copied to be padded.
    const std::string blanks(nameWidth, ' ');
    for (std::size_t start = 0; start < length; start += step) {
        const std::size_t count = std::min(step, length - start);
        if (start > 0)
            out.write("\n", 1);
        for (std::size_t j = 0; j < rows.count(); ++j) {
            // The first and last columns: a long row's others follow on as it is copied.
            const char* ahead = rows.row(std::min(j + rowsAhead, rows.count() - 1)) + start;
            askAhead(ahead, ahead + 1);
            askAhead(ahead + count - 1, ahead + count);
            const std::string& name = names[j];
            out.write(name);
            if (name.size() < nameWidth)
                out.write(blanks.data(), nameWidth - name.size());
            out.writeLine(rows.row(j) + start, count);
        }
        writeAfter(out, start, count);
    }
}

// Every row's lines of blocks blocks at a time, each block's in its region: the row's columns
// of those blocks are taken in one go, near each other in memory, rather than width columns of
// every row in turn.
void RowBlocks::writeGathered(OutputFile& out, const RowSource& rows,
                              const std::vector<std::string>& names, std::size_t blocks,
                              std::size_t lineBytes) const {
    const std::size_t length = rows.length();
    const std::size_t regionBytes = rows.count() * lineBytes;
    std::unique_ptr<char[]> lines(new char[blocks * regionBytes]);
    std::vector<char*> ends(blocks);
    for (std::size_t first = 0; first < length; first += blocks * width) {
        const std::size_t held = std::min(blocks, (length - first + width - 1) / width);
        const std::size_t last = std::min(length, first + held * width);
        for (std::size_t k = 0; k < held; ++k)
            ends[k] = lines.get() + k * regionBytes;
        for (std::size_t j = 0; j < rows.count(); ++j) {
            const char* ahead = rows.row(std::min(j + rowsAhead, rows.count() - 1));
            askAhead(ahead + first, ahead + last);
            const char* row = rows.row(j);
            for (std::size_t k = 0; k < held; ++k) {
                const std::size_t start = first + k * width;
                ends[k] = putLine(ends[k], names[j], row + start, std::min(width, length - start));
            }
        }
        for (std::size_t k = 0; k < held; ++k) {
            const std::size_t start = first + k * width;
            if (start > 0)
                out.write("\n", 1);
            char* region = lines.get() + k * regionBytes;
            out.write(region, static_cast<std::size_t>(ends[k] - region));
            writeAfter(out, start, std::min(width, length - start));
        }
    }
}

char* RowBlocks::putLine(char* to, const std::string& name, const char* columns,
                         std::size_t count) const {
    std::memcpy(to, name.data(), name.size());
    to += name.size();
    if (name.size() < nameWidth) {
        std::memset(to, ' ', nameWidth - name.size());
        to += nameWidth - name.size();
    }
    std::memcpy(to, columns, count);
    to += count;
    *to++ = writtenLineEnd;
    return to;
}

void RowBlocks::writeAfter(OutputFile& out, std::size_t start, std::size_t count) const {
    if (!after)
        return;
    std::string text;
    after(text, start, count);
    out.write(text);
}

std::size_t longestName(const std::vector<std::string>& names) {
    std::size_t longest = 0;
    for (const std::string& name : names)
        longest = std::max(longest, name.size());
    return longest;
}

} // namespace Zent
