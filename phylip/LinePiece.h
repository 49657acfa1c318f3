#ifndef ZENT_PHYLIP_LINEPIECE_H
#define ZENT_PHYLIP_LINEPIECE_H

#include "io/InputFile.h"

#include <cstddef>
#include <string_view>

namespace Zent {

// Buffer sizes of the reader: the first line and the lines of a tree are read whole up to
// 99,999 characters; the header, the tree block and the sequence data in pieces of at most 255.
constexpr std::size_t firstLineBufferSize = 100000;
constexpr std::size_t lineBufferSize = 256;

// One line of a PHYLIP file as the reader sees it, or one piece of a line longer than the
// buffer it was read into.
struct LinePiece {
    // The stored bytes up to the first zero byte: a zero in the file ends the text early.
    std::string_view text;
    // The piece reached the end of its line: a line end (stored as a line feed) or the end of
    // the file. A piece cut by the buffer size leaves its line open.
    bool endsLine = false;
    // The line end was a carriage return; a line feed after it is still unread.
    bool endedAtCR = false;
};

// Reads one line, or the next size - 1 bytes of a longer one, into buffer and terminates it
// with a zero byte. A carriage return is stored as a line feed and ends the line; a line feed
// right after it stays unread, so a CR LF pair reads as a line and an empty line. False only
// when the file is at its end before any byte.
bool nextLine(InputFile& in, char* buffer, std::size_t size, LinePiece& piece);

// After a line that ended at a carriage return, takes the line feed of a CR LF pair.
void skipLineFeedAfterCR(InputFile& in, const LinePiece& piece);

// Steps over the rest of a line left open by a piece, line end included.
void skipRestOfLine(InputFile& in, const LinePiece& piece);

// The piece holds nothing but blanks, tabs and its line end.
bool isBlank(const LinePiece& piece);

// The piece is a line end and nothing else.
inline bool isEmptyLine(const LinePiece& piece) {
    return piece.text.size() == 1 && piece.text[0] == '\n';
}

} // namespace Zent

#endif
