#include "phylip/LinePiece.h"

#include <algorithm>

namespace Zent {

namespace {

constexpr ByteSet lineEnds("\n\r");
constexpr ByteSet pieceStops = ByteSet("\n\r").add('\0');

bool isLineEnd(int c) {
    return c == '\n' || c == '\r';
}

} // namespace

bool nextLine(InputFile& in, char* buffer, std::size_t size, LinePiece& piece) {
    const std::size_t limit = size - 1;
    std::size_t stored = in.copyUntil(buffer, limit, pieceStops);
    std::size_t textLength = std::string_view::npos;
    if (stored < limit && in.peek() == '\0') {
        // A zero byte ends the text; the piece still runs on to its line end.
        textLength = stored;
        stored += in.copyUntil(buffer + stored, limit - stored, lineEnds);
    }
    int next = in.peek();
    bool lineEndStored = stored < limit && isLineEnd(next);
    if (lineEndStored) {
        in.get();
        buffer[stored++] = '\n';
    }
    if (stored == 0)
        return false;
    buffer[stored] = '\0';
    piece.text = std::string_view(buffer, std::min(stored, textLength));
    piece.endsLine = lineEndStored || next == InputFile::endOfFile;
    piece.endedAtCR = lineEndStored && next == '\r';
    return true;
}

void skipLineFeedAfterCR(InputFile& in, const LinePiece& piece) {
    if (piece.endedAtCR && in.peek() == '\n')
        in.get();
}

void skipRestOfLine(InputFile& in, const LinePiece& piece) {
    if (piece.endsLine)
        return;
    int c;
    do
        c = in.get();
    while (c != InputFile::endOfFile && !isLineEnd(c));
}

bool isBlank(const LinePiece& piece) {
    static constexpr ByteSet blanks(" \t\n");
    return std::all_of(piece.text.begin(), piece.text.end(),
                       [](char c) { return blanks.has(static_cast<unsigned char>(c)); });
}

} // namespace Zent
