#ifndef ZENT_PHYLIP_DATAPIECES_H
#define ZENT_PHYLIP_DATAPIECES_H

#include "io/InputFile.h"
#include "io/LineReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Zent::Phylip {

// The sequence data in pieces, read straight from the input into a block of its own and
// handed out where they lie in it: each piece as LineReader::nextPiece gives it under the
// eachByte rule (a CR and an LF each end a line, stored as a line feed), without a copy per
// line. It reads ahead of the pieces it has handed out, so the input's position means
// nothing while it reads; going back to a mark set before it started is fine.
class DataPieces {
public:
    explicit DataPieces(InputFile& in) : in(in), blockOffset(in.tell()), pieceOffset(blockOffset) {}
    DataPieces(const DataPieces&) = delete;
    DataPieces& operator=(const DataPieces&) = delete;

    // The next piece of at most limit bytes, its line end included when there is room for it;
    // valid until the next call. False when the data are at their end before any byte.
    bool next(std::size_t limit, LinePiece& piece);
    // Up to limit bytes of whole lines, their line ends as they are in the input; empty
    // when no line ends within them. Zero bytes among them are the caller's to look for.
    // They are handed out only as far as pass says.
    std::string_view wholeLines(std::size_t limit);
    void pass(std::size_t bytes) { at += bytes; }
    // The piece last handed out holds a zero byte before its line end.
    bool heldZero() const { return zeroInPiece; }

    // The line the piece last handed out lies in, for a failure: on input that can seek,
    // counted from the start of the input as an editor counts them (CR LF, CR and LF each end
    // one) by reading it again. Other input cannot be read again: there the lines the block
    // let go were counted under the data's rule (each CR and each LF ends one), on from
    // dataLine, the line the data begin in.
    std::size_t lineOfLastPiece(std::size_t dataLine);

private:
    // Makes wanted bytes from the next one on readable, or as many as the input has left.
    void fill(std::size_t wanted);

    InputFile& in;
    // Input offsets of the block's first byte and of the last piece.
    std::int64_t blockOffset;
    std::int64_t pieceOffset;
    // On input that cannot seek, the line ends in the bytes the block no longer holds.
    std::size_t linesPassed = 0;
    std::unique_ptr<char[]> block;
    std::size_t capacity = 0;
    std::size_t at = 0;
    std::size_t end = 0;
    bool inputEnded = false;
    bool zeroInPiece = false;
};

} // namespace Zent::Phylip

#endif
