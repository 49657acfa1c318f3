#ifndef ZENT_IO_LINEREADER_H
#define ZENT_IO_LINEREADER_H

#include "io/InputFile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Zent {

// The two bytes that end lines in every text read; how they pair is the rule of LineEnds. A
// fast path that scans for line ends by itself takes them from here.
inline constexpr char carriageReturn = '\r';
inline constexpr char lineFeed = '\n';
inline constexpr ByteSet lineEndBytes("\r\n");

inline constexpr bool isLineEndByte(char c) {
    return c == carriageReturn || c == lineFeed;
}

// The blanks of the C locale's isspace(), whatever locale the process runs in: the Python
// module's interpreter sets its own.
inline constexpr bool isWhiteSpaceByte(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Which bytes end a line: each text format has its own rule.
enum class LineEnds {
    // CR LF, a lone CR and a lone LF each end one line.
    pairOrSingle,
    // CR and LF each end a line of their own, so CR LF is a line and an empty line.
    eachByte,
};

// One line, or one piece of a line longer than the piece limit.
struct LinePiece {
    // The bytes of the piece; a line end within the piece is stored as one line feed.
    std::string_view text;
    // The piece reached the end of its line: a line end or the end of the input. A piece cut
    // by the limit leaves its line open.
    bool endsLine = false;
};

// The lines of an open input under one line-end rule, handed out where they lie in the
// input's buffer on a regular file (or in memory), else copied into a buffer of its own
// (either way, what it hands out is valid until the next read), and counted. Zero bytes are
// bytes like any other.
class LineReader {
public:
    static constexpr int lineEnd = lineFeed;

    LineReader(InputFile& in, LineEnds ends) : in(in), ends(ends) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end. False at the end of the input; a last line without
    // a line end counts when it holds a byte.
    bool next(std::string_view& line);
    // The next piece of at most limit bytes, its line end included when there is room for it.
    // False when the input is at its end before any byte.
    bool nextPiece(std::size_t limit, LinePiece& piece);
    // Steps over the rest of the current line, its line end included.
    void skipLine();

    // Appends to text the bytes before the next byte of stops or the end; stops must hold CR
    // and LF, so that nothing beyond a line end is read. At most limit bytes are appended.
    // Returns the number appended.
    std::size_t appendUntil(std::string& text, const ByteSet& stops,
                            std::size_t limit = static_cast<std::size_t>(-1));
    // The same without keeping the bytes.
    std::size_t skipUntil(const ByteSet& stops);
    // Takes the next byte: a line end, under the rule, comes as lineEnd; endOfFile at the end.
    int take();

    // For a scanner that finds lines by itself in the bytes buffered ahead (InputFile::buffered):
    // the length of the line end at ahead[at] under the rule, 1 or 2; 0 when that byte is no
    // line end, or is a CR that ends the bytes, which cannot tell what it pairs with.
    std::size_t lineEndLength(std::string_view ahead, std::size_t at) const;
    // Steps over the bytes ahead that such a scanner took: count lines, the last one's line end
    // where they end.
    void takeLines(std::size_t bytes, std::size_t count);

    // Changes the rule from the next line on. Changing to pairOrSingle right after a line that
    // ended at a CR takes the line feed of that CR LF pair.
    void setLineEnds(LineEnds rule);

    // The input's mark, with the line count and rule state going back with it.
    void mark();
    void backToMark();
    void releaseMark() { in.releaseMark(); }

    // The line the last read was in, counted from 1; a read at the end of the input stays in
    // the last line. 0 while no byte was read.
    std::size_t lineNumber() const { return at.number; }
    // A read failed, as opposed to the input having ended.
    bool hasError() const { return in.hasError(); }

private:
    struct Position {
        std::size_t number = 0;
        // The next read begins a line.
        bool atLineStart = true;
        // The last line end was a CR whose line feed, if any, is still unread.
        bool afterCR = false;
    };

    void beginRead();
    std::string_view readUntilLineEnd(std::size_t limit, bool& inPlace);
    void endLine(int c);

    InputFile& in;
    LineEnds ends;
    std::string buffer;
    Position at;
    Position marked;
};

// The line, counted from 1 at from, that holds the byte at offset, found by reading the input
// again from from under the rule: what a failure reports, on input that can seek (a regular
// file or bytes in memory). Leaves the input at the end of that line.
std::size_t lineHolding(InputFile& in, std::int64_t from, std::int64_t offset, LineEnds rule);

} // namespace Zent

#endif
