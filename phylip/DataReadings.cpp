#include "phylip/DataReadings.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zent::Phylip {

namespace {

// Where a reading stands in the line it is in.
struct LineState {
    // The next piece begins a line.
    bool atStart = true;
    // The line so far is one or more whole pieces of blanks (longer than a piece): its name
    // field is blank and it is no blank line only if something else follows.
    bool blankField = false;
};

// Further on in a line than its first piece, the data are read this many pieces at a time.
constexpr std::size_t piecesAtOnce = 64;

// The next piece of data: at the start of a line one piece, as the name and blank-line rules
// take it; further on, up to piecesAtOnce pieces in one, whose zero bytes feedLater looks at.
// False at the end of the input.
bool nextData(DataPieces& pieces, const LineState& line, LinePiece& piece) {
    if (!line.atStart)
        return pieces.next(pieceLimit * piecesAtOnce, piece);
    if (!pieces.next(pieceLimit, piece))
        return false;
    if (pieces.heldZero())
        endTextAtZero(piece);
    return true;
}

// Passes over a piece of blanks at the start of a line; a line that goes on stays undecided.
void passBlank(const LinePiece& piece, LineState& line) {
    line.blankField = !piece.endsLine;
}

// Residue text of several pieces of a line, given to sequence i as piece after piece: a zero
// byte ends the text of its piece, and a piece that begins with one ends the data.
DataStatus feedLater(SequenceTable& table, std::int32_t i, std::int32_t& filled,
                     std::string_view text, bool holdsZero) {
    if (!holdsZero)
        return table.readResidues(text, i, filled);
    for (std::size_t at = 0; at < text.size(); at += pieceLimit) {
        std::string_view piece = text.substr(at, pieceLimit);
        piece = piece.substr(0, piece.find('\0'));
        if (piece.empty())
            return DataStatus::unexpectedEOF;
        DataStatus status = table.readResidues(piece, i, filled);
        if (status != DataStatus::ok)
            return status;
    }
    return DataStatus::ok;
}

// Gives one piece of data to sequence i: its name when a line begins while the sequence holds
// no residue yet, then its residues.
DataStatus feedPiece(const DataPieces& pieces, SequenceTable& table, std::int32_t i,
                     std::int32_t& filled, const LinePiece& piece, LineState& line) {
    bool atStart = line.atStart;
    std::string_view text = piece.text;
    if (atStart && filled == 0)
        text = table.takeName(i, piece, line.blankField);
    line = LineState{piece.endsLine, false};
    return atStart ? table.readResidues(text, i, filled)
                   : feedLater(table, i, filled, text, pieces.heldZero());
}

// Within a sequence, where line ends and blank lines are white space among its residues, the
// data are read many lines at a time, as far as the line that completes it. False when they
// cannot belong to it.
bool readWholeLines(DataPieces& pieces, SequenceTable& table, std::int32_t i,
                    std::int32_t& filled) {
    for (std::string_view text; filled < table.length();) {
        // Enough for the residues still missing and a line end, so that a short sequence does
        // not cost a long read.
        const auto missing = static_cast<std::size_t>(table.length() - filled);
        text = pieces.wholeLines(std::min(missing + pieceLimit, pieceLimit * piecesAtOnce));
        if (text.empty())
            return true;
        std::size_t used = 0;
        const std::int32_t before = filled;
        const DataStatus status = table.readLines(text, i, filled, used);
        // A zero byte ends the text of its piece, which the lines cannot tell: from the piece
        // that holds it on, they are read again piece by piece. Only the bytes used are
        // looked at, so a short sequence is not held to the next one's.
        if (std::memchr(text.data(), '\0', used) != nullptr) {
            filled = before;
            return true;
        }
        if (status != DataStatus::ok)
            return false;
        pieces.pass(used);
    }
    return true;
}

// Reads the line of sequence i in the block in progress. A blank line is passed over, except
// that a line of blanks is the line of a sequence that is already complete.
DataStatus readBlockLine(DataPieces& pieces, SequenceTable& table, std::int32_t i,
                         std::int32_t& filled) {
    LineState line;
    LinePiece piece;
    for (;;) {
        if (!nextData(pieces, line, piece) || piece.text.empty())
            return DataStatus::unexpectedEOF;
        bool complete = filled == table.length();
        if (line.atStart && isBlank(piece) && (!complete || isEmptyLine(piece))) {
            passBlank(piece, line);
            continue;
        }
        DataStatus status = feedPiece(pieces, table, i, filled, piece, line);
        if (status != DataStatus::ok || line.atStart)
            return status;
    }
}

} // namespace

bool readSequential(DataPieces& pieces, SequenceTable& table,
                    const std::function<void(std::int32_t)>& complete) {
    std::int32_t filled = 0;
    LineState line;
    LinePiece piece;
    for (std::int32_t i = 0; i < table.count();) {
        if (line.atStart && filled > 0) {
            if (!readWholeLines(pieces, table, i, filled))
                return false;
            if (filled == table.length()) {
                complete(i++);
                filled = 0;
                continue;
            }
        }
        if (!nextData(pieces, line, piece) || piece.text.empty())
            return false;
        if (line.atStart && isBlank(piece)) {
            passBlank(piece, line);
            continue;
        }
        if (feedPiece(pieces, table, i, filled, piece, line) != DataStatus::ok)
            return false;
        if (filled == table.length() && line.atStart) {
            complete(i++);
            filled = 0;
        }
    }
    return true;
}

DataStatus readInterleaved(DataPieces& pieces, SequenceTable& table) {
    std::vector<std::int32_t> filled(static_cast<std::size_t>(table.count()), 0);
    while (filled[0] < table.length()) {
        for (std::int32_t i = 0; i < table.count(); ++i) {
            DataStatus status = readBlockLine(pieces, table, i, filled[i]);
            if (status != DataStatus::ok)
                return status;
        }
    }
    for (std::int32_t count : filled)
        if (count != table.length())
            return DataStatus::tooFewResidues;
    return DataStatus::ok;
}

} // namespace Zent::Phylip
