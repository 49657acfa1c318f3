#include "io/LineReader.h"

namespace Zent {

namespace {

constexpr ByteSet lineEnds("\r\n");

} // namespace

void LineReader::beginRead() {
    at.afterCR = false;
    if (at.atLineStart) {
        ++at.number;
        at.atLineStart = false;
    }
}

void LineReader::endLine(int c) {
    at.afterCR = c == '\r';
    if (at.afterCR && ends == LineEnds::pairOrSingle && in.peek() == '\n') {
        in.get();
        at.afterCR = false;
    }
    at.atLineStart = true;
}

bool LineReader::next(std::string_view& line) {
    buffer.clear();
    if (in.atEnd())
        return false;
    appendUntil(buffer, lineEnds);
    take();
    line = buffer;
    return true;
}

bool LineReader::nextPiece(std::size_t limit, LinePiece& piece) {
    buffer.clear();
    if (in.atEnd())
        return false;
    beginRead();
    std::size_t stored = in.appendUntil(buffer, lineEnds, limit);
    int c = in.peek();
    bool lineEndStored = stored < limit && (c == '\r' || c == '\n');
    if (lineEndStored) {
        take();
        buffer += '\n';
    }
    piece.text = buffer;
    piece.endsLine = lineEndStored || c == InputFile::endOfFile;
    return true;
}

void LineReader::skipLine() {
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
