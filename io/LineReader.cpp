/*
 * Splits an input into lines or pieces and counts them on the way. Reads go through beginRead,
 * which counts a line when its first read starts, and line ends are consumed by take, which has
 * endLine apply the rule and flag that a new line comes next. The position in at carries this
 * state from call to call.
 */
#include "io/LineReader.h"

namespace Zent {

namespace {

constexpr ByteSet lineEnds("\r\n");

} // namespace

void LineReader::beginRead() {
    // Any read moves past the point where setLineEnds could still claim the line feed of a pair.
    at.afterCR = false;
    if (at.atLineStart) {
        ++at.number;
        at.atLineStart = false;
    }
}

void LineReader::endLine(int c) {
    at.afterCR = c == '\r';
    // Under eachByte the flag stays set, so a later setLineEnds can still take the line feed.
    if (at.afterCR && ends == LineEnds::pairOrSingle && in.peek() == '\n') {
        in.get();
        at.afterCR = false;
    }
    at.atLineStart = true;
}

// Input wholly in memory is handed out where it lies; other input is copied into the buffer.
std::string_view LineReader::readUntilLineEnd(std::size_t limit, bool& inPlace) {
    std::string_view text;
    inPlace = in.viewUntil(lineEnds, limit, text);
    if (inPlace)
        return text;
    buffer.clear();
    in.appendUntil(buffer, lineEnds, limit);
    return buffer;
}

bool LineReader::next(std::string_view& line) {
    if (in.atEnd())
        return false;
    beginRead();
    bool inPlace;
    line = readUntilLineEnd(static_cast<std::size_t>(-1), inPlace);
    take();
    return true;
}

// A line feed that ends a piece in place stays where it lies; any other line end makes the
// piece a copy ending in a line feed.
bool LineReader::nextPiece(std::size_t limit, LinePiece& piece) {
    if (in.atEnd())
        return false;
    beginRead();
    bool inPlace;
    std::string_view text = readUntilLineEnd(limit, inPlace);
    int c = in.peek();
    // A piece that fills the limit leaves its line end unread: with limit 4, "abcd\n" gives
    // "abcd", then "\n" alone.
    bool lineEndStored = text.size() < limit && (c == '\r' || c == '\n');
    if (lineEndStored && inPlace && c == '\n') {
        text = std::string_view(text.data(), text.size() + 1);
    } else if (lineEndStored) {
        if (inPlace)
            buffer.assign(text.data(), text.size());
        buffer += '\n';
        text = buffer;
    }
    if (lineEndStored)
        take();
    piece.text = text;
    piece.endsLine = lineEndStored || c == InputFile::endOfFile;
    return true;
}

void LineReader::skipLine() {
    // Between lines there is no rest to skip; going on would drop the whole next line.
    if (at.atLineStart)
        return;
    in.skipUntil(lineEnds);
    take();
}

std::size_t LineReader::appendUntil(std::string& text, const ByteSet& stops, std::size_t limit) {
    beginRead();
    return in.appendUntil(text, stops, limit);
}

std::size_t LineReader::skipUntil(const ByteSet& stops) {
    beginRead();
    return in.skipUntil(stops);
}

int LineReader::take() {
    beginRead();
    int c = in.get();
    if (c != '\r' && c != '\n')
        return c;
    endLine(c);
    return lineEnd;
}

void LineReader::setLineEnds(LineEnds rule) {
    ends = rule;
    if (at.afterCR && ends == LineEnds::pairOrSingle && in.peek() == '\n')
        in.get();
    at.afterCR = false;
}

void LineReader::mark() {
    in.mark();
    marked = at;
}

void LineReader::backToMark() {
    in.backToMark();
    at = marked;
}

} // namespace Zent
