#include "phylip/LinePiece.h"

#include <cstring>

namespace Zent {

namespace {

constexpr ByteSet lineEnds("\n\r");

bool isLineEnd(int c) {
    return c == '\n' || c == '\r';
}

} // namespace

bool nextLine(InputFile& in, char* buffer, std::size_t size, LinePiece& piece) {
    std::size_t stored = in.copyUntil(buffer, size - 1, lineEnds);
    int next = in.peek();
    bool lineEndStored = stored < size - 1 && isLineEnd(next);
    if (lineEndStored) {
        in.get();
        buffer[stored++] = '\n';
    }
    if (stored == 0)
        return false;
    buffer[stored] = '\0';
    const void* zero = std::memchr(buffer, '\0', stored);
    std::size_t length = zero ? static_cast<const char*>(zero) - buffer : stored;
    piece.text = std::string_view(buffer, length);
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
    return piece.text.find_first_not_of(" \t\n") == std::string_view::npos;
}

} // namespace Zent
