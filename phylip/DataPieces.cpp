#include "phylip/DataPieces.h"

#include <algorithm>
#include <cstring>

namespace Zent::Phylip {

namespace {

// Read from the input at a time: many lines, so that a piece is rarely cut by the block end.
constexpr std::size_t readSize = std::size_t(1) << 18;

} // namespace

void DataPieces::fill(std::size_t wanted) {
    if (end - at >= wanted || inputEnded)
        return;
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
    std::size_t size = std::min(limit, end - at);
    auto* lineEnd = static_cast<char*>(std::memchr(text, '\n', size));
    std::size_t scanned = lineEnd ? static_cast<std::size_t>(lineEnd - text) : size;
    if (auto* carriageReturn = static_cast<char*>(std::memchr(text, '\r', scanned)))
        lineEnd = carriageReturn;
    if (lineEnd) {
        *lineEnd = '\n';
        size = static_cast<std::size_t>(lineEnd - text) + 1;
    }
    at += size;
    piece.text = std::string_view(text, size);
    piece.endsLine = lineEnd != nullptr || at == end;
    return true;
}

} // namespace Zent::Phylip
