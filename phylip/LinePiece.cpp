#include "phylip/LinePiece.h"

#include <algorithm>

namespace Zent::Phylip {

bool nextLine(LineReader& lines, std::size_t limit, LinePiece& piece) {
    if (!lines.nextPiece(limit, piece))
        return false;
    // A zero byte ends the text; the piece still runs on to its line end.
    piece.text = piece.text.substr(0, piece.text.find('\0'));
    return true;
}

bool isBlank(const LinePiece& piece) {
    static constexpr ByteSet blanks(" \t\n");
    return std::all_of(piece.text.begin(), piece.text.end(),
                       [](char c) { return blanks.has(static_cast<unsigned char>(c)); });
}

} // namespace Zent::Phylip
