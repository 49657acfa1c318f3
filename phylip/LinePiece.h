#ifndef ZENT_PHYLIP_LINEPIECE_H
#define ZENT_PHYLIP_LINEPIECE_H

#include "io/LineReader.h"

#include <cstddef>

namespace Zent::Phylip {

// Piece limits of the reader: the first line and the lines of a tree are read whole up to
// 99,999 characters; the header, the tree block and the sequence data in pieces of at most 255.
constexpr std::size_t firstLineLimit = 99999;
constexpr std::size_t pieceLimit = 255;

// The rule of the header and the sequence data: a carriage return ends a line and a line feed
// right after it is a line of its own, so a CR LF pair reads as a line and an empty line. The
// lines of a tree and its block end at CR LF, CR or LF.
constexpr LineEnds dataLineEnds = LineEnds::eachByte;
constexpr LineEnds treeLineEnds = LineEnds::pairOrSingle;

// Reads one line, or the next limit bytes of a longer one; its line end is stored as a line
// feed. The text of the piece ends at a zero byte, the piece at its line end all the same.
// False only when the file is at its end before any byte.
bool nextLine(LineReader& lines, std::size_t limit, LinePiece& piece);
// A zero byte ends the text of a piece; the piece still runs on to its line end.
void endTextAtZero(LinePiece& piece);

// The piece holds nothing but blanks, tabs and its line end.
bool isBlank(const LinePiece& piece);

// The piece is a line end and nothing else.
inline bool isEmptyLine(const LinePiece& piece) {
    return piece.text.size() == 1 && piece.text[0] == '\n';
}

} // namespace Zent::Phylip

#endif
