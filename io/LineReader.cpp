#include "io/LineReader.h"

namespace Zent {

// A read at the end of the input begins no line: the count stays at the last line.
void LineReader::beginRead() {
    at.afterCR = false;
    if (at.atLineStart && !in.atEnd()) {
        ++at.number;
        at.atLineStart = false;
    }
}

void LineReader::endLine(int c) {
    at.afterCR = c == carriageReturn;
    if (at.afterCR && ends == LineEnds::pairOrSingle && in.peek() == lineFeed) {
        in.get();
        at.afterCR = false;
    }
    at.atLineStart = true;
}

// A regular file or bytes in memory are handed out where they lie; other input is copied
// into the buffer.
std::string_view LineReader::readUntilLineEnd(std::size_t limit, bool& inPlace) {
    std::string_view text;
    inPlace = in.viewUntil(lineEndBytes, limit, text);
    if (inPlace)
        return text;
    buffer.clear();
    in.appendUntil(buffer, lineEndBytes, limit);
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
    bool lineEndStored = text.size() < limit && isLineEndByte(static_cast<char>(c));
    if (lineEndStored && inPlace && c == lineFeed) {
        text = std::string_view(text.data(), text.size() + 1);
    } else if (lineEndStored) {
        if (inPlace)
            buffer.assign(text.data(), text.size());
        buffer += lineFeed;
        text = buffer;
    }
    if (lineEndStored)
        take();
    piece.text = text;
    piece.endsLine = lineEndStored || c == InputFile::endOfFile;
    return true;
}

void LineReader::skipLine() {
    if (at.atLineStart)
        return;
    in.skipUntil(lineEndBytes);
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
    if (!isLineEndByte(static_cast<char>(c)))
        return c;
    endLine(c);
    return lineEnd;
}

std::size_t LineReader::lineEndLength(std::string_view ahead, std::size_t at) const {
    if (at >= ahead.size() || !isLineEndByte(ahead[at]))
        return 0;
    if (ahead[at] == lineFeed || ends == LineEnds::eachByte)
        return 1;
    if (at + 1 == ahead.size())
        return 0;
    return ahead[at + 1] == lineFeed ? 2 : 1;
}

// The first of the lines is the one being read unless none is yet.
void LineReader::takeLines(std::size_t bytes, std::size_t count) {
    if (count == 0)
        return;
    in.skip(bytes);
    at.number += at.atLineStart ? count : count - 1;
    at.atLineStart = true;
    at.afterCR = false;
}

void LineReader::setLineEnds(LineEnds rule) {
    ends = rule;
    if (at.afterCR && ends == LineEnds::pairOrSingle && in.peek() == lineFeed)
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

std::size_t lineHolding(InputFile& in, std::int64_t from, std::int64_t offset, LineEnds rule) {
    in.seek(from);
    LineReader lines(in, rule);
    lines.skipUntil(lineEndBytes);
    while (in.tell() < offset && lines.take() != InputFile::endOfFile)
        lines.skipUntil(lineEndBytes);
    return lines.lineNumber();
}

} // namespace Zent
