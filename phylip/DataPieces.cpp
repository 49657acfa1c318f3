#include "phylip/DataPieces.h"

#include "common/Bytes16.h"

#include <algorithm>
#include <cstring>

namespace Zent::Phylip {

namespace {

// Read from the input at a time: many lines, so that a piece is rarely cut by the block end.
constexpr std::size_t readSize = std::size_t(1) << 18;

// The lowest count bits of a mask of sixteen.
unsigned lowBits(std::size_t count) {
    return count >= 16 ? 0xFFFFu : (1u << count) - 1;
}

// Where the first CR or LF of the size bytes from text lies (size when none), and whether a
// zero byte comes before it: one pass for the three bytes a piece ends at, sixteen at a time as
// far as readable bytes from text on allow.
std::size_t lineEndIn(const char* text, std::size_t size, std::size_t readable, bool& zero) {
    zero = false;
    std::size_t at = 0;
    for (; at < size && at + 16 <= readable; at += 16) {
        Bytes16 v = load16(text + at);
        const unsigned ends = bitsOf((Bytes16)((v == lineFeed) | (v == carriageReturn)));
        const unsigned zeros = bitsOf((Bytes16)(v == 0));
        const std::size_t stop =
            ends ? std::min(size, at + static_cast<std::size_t>(__builtin_ctz(ends))) : size;
        zero = zero || (zeros & lowBits(std::min<std::size_t>(stop - at, 16))) != 0;
        if (stop < at + 16)
            return stop;
    }
    for (; at < size && !isLineEndByte(text[at]); ++at)
        zero = zero || text[at] == '\0';
    return at;
}

// One past the last CR or LF of the size bytes from text, 0 when none: it lies near their end,
// and is looked for from there sixteen bytes at a time.
std::size_t pastLastLineEnd(const char* text, std::size_t size) {
    for (; size >= 16; size -= 16) {
        Bytes16 v = load16(text + size - 16);
        const unsigned ends = bitsOf((Bytes16)((v == lineFeed) | (v == carriageReturn)));
        if (ends)
            return size - 16 + static_cast<std::size_t>(32 - __builtin_clz(ends));
    }
    while (size > 0 && !isLineEndByte(text[size - 1]))
        --size;
    return size;
}

} // namespace

void DataPieces::fill(std::size_t wanted) {
    if (end - at >= wanted || inputEnded)
        return;
    // Under the data's rule (eachByte) every CR and every LF ends a line.
    if (!in.canSeek())
        linesPassed +=
            static_cast<std::size_t>(std::count_if(block.get(), block.get() + at, isLineEndByte));
    blockOffset += static_cast<std::int64_t>(at);
    std::size_t kept = end - at;
    std::size_t needed = std::max(wanted, readSize);
    if (kept + needed > capacity) {
        std::unique_ptr<char[]> larger(new char[kept + needed]);
        if (kept > 0)
            std::memcpy(larger.get(), block.get() + at, kept);
        block = std::move(larger);
        capacity = kept + needed;
    } else if (kept > 0) {
        std::memmove(block.get(), block.get() + at, kept);
    }
    at = 0;
    end = kept;
    while (end - at < wanted && !inputEnded) {
        std::size_t got = in.read(block.get() + end, capacity - end);
        end += got;
        inputEnded = got == 0;
    }
}

bool DataPieces::next(std::size_t limit, LinePiece& piece) {
    // The piece and the byte after it, which tells whether the piece ends its line.
    fill(limit + 1);
    if (at == end)
        return false;
    char* text = block.get() + at;
    pieceOffset = blockOffset + static_cast<std::int64_t>(at);
    std::size_t size = std::min(limit, end - at);
    const std::size_t lineEnd = lineEndIn(text, size, end - at, zeroInPiece);
    const bool endsHere = lineEnd < size;
    if (endsHere) {
        text[lineEnd] = LineReader::lineEnd;
        size = lineEnd + 1;
    }
    at += size;
    piece.text = std::string_view(text, size);
    piece.endsLine = endsHere || at == end;
    return true;
}

std::string_view DataPieces::wholeLines(std::size_t limit) {
    fill(limit);
    std::string_view text(block.get() + at, std::min(limit, end - at));
    const std::size_t size = pastLastLineEnd(text.data(), text.size());
    if (size > 0)
        text = text.substr(0, size);
    else if (!inputEnded || at + text.size() < end)
        return {};
    return text;
}

std::size_t DataPieces::lineOfLastPiece(std::size_t dataLine) {
    if (in.canSeek())
        return lineHolding(in, 0, pieceOffset, LineEnds::pairOrSingle);
    const char* held = block.get();
    return dataLine + linesPassed +
           static_cast<std::size_t>(
               std::count_if(held, held + (pieceOffset - blockOffset), isLineEndByte));
}

} // namespace Zent::Phylip
