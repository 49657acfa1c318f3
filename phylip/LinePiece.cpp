/*
 * Cuts a piece's text at its first zero byte and tests pieces for blankness.
 */
#include "phylip/LinePiece.h"

#include <algorithm>

namespace Zent::Phylip {

bool nextLine(LineReader& lines, std::size_t limit, LinePiece& piece) {
    if (!lines.nextPiece(limit, piece))
        return false;
    endTextAtZero(piece);
    return true;
}

void endTextAtZero(LinePiece& piece) {
    // Without a zero byte, find gives npos and substr keeps everything.
    piece.text = piece.text.substr(0, piece.text.find('\0'));
}

bool isBlank(const LinePiece& piece) {
    static constexpr ByteSet blanks(" \t\n");
    // True for an empty text too.
    return std::all_of(piece.text.begin(), piece.text.end(),
                       [](char c) { return blanks.has(static_cast<unsigned char>(c)); });
}

} // namespace Zent::Phylip
