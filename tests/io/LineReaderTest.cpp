/*
 * Checks how LineReader splits bytes into lines and numbers them under its two rules, pairOrSingle
 * and eachByte. The tests open an InputFile on bytes held in memory, put a LineReader over it and
 * read by whole lines, by pieces, up to stop bytes or by offsets found in the buffered bytes.
 * Position and line number have to move together whichever way is used, so the tests check
 * lineNumber() along with what was read. linesOf() gives the plain line-by-line result, which also
 * serves as the reference for lines taken ahead.
 */
#include "io/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Zent::InputFile;
using Zent::LineEnds;
using Zent::LineReader;

struct Line {
    std::string text;
    std::size_t number;
    bool operator==(const Line& other) const {
        return text == other.text && number == other.number;
    }
};

// GoogleTest finds this overload by argument type and uses it for the elements of a vector too.
// PrintToString escapes the text, so a stray CR or NUL shows in a failure.
void PrintTo(const Line& line, std::ostream* os) {
    *os << line.number << ":" << ::testing::PrintToString(line.text);
}

std::vector<Line> linesOf(const std::string& bytes, LineEnds ends) {
    InputFile in;
    in.openBytes(bytes);
    LineReader lines(in, ends);
    std::vector<Line> seen;
    std::string_view line;
    // The view is copied before the next call moves the reader on, and lineNumber() then still
    // belongs to the line just returned.
    while (lines.next(line))
        seen.push_back({std::string(line), lines.lineNumber()});
    return seen;
}

TEST(LineReader, EachRuleSplitsAndCountsLines) {
    struct Case {
        std::string bytes;
        std::vector<Line> pairOrSingle, eachByte;
    };
    // A line end that closes the bytes starts no further line, so "ab\ncd\n" has two lines. LF CR
    // is not a pair and gives two empty lines under either rule, while CR LF gives an extra empty
    // line under eachByte. The s suffix keeps the NUL inside the literal, and the reader treats it
    // as an ordinary byte.
    const Case cases[] = {
        {"", {}, {}},
        {"ab", {{"ab", 1}}, {{"ab", 1}}},
        {"ab\ncd\n", {{"ab", 1}, {"cd", 2}}, {{"ab", 1}, {"cd", 2}}},
        {"ab\r\ncd", {{"ab", 1}, {"cd", 2}}, {{"ab", 1}, {"", 2}, {"cd", 3}}},
        {"ab\rcd\r", {{"ab", 1}, {"cd", 2}}, {{"ab", 1}, {"cd", 2}}},
        {"\n\r", {{"", 1}, {"", 2}}, {{"", 1}, {"", 2}}},
        {"a\0b\n"s, {{"a\0b"s, 1}}, {{"a\0b"s, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesOf(c.bytes, LineEnds::pairOrSingle), c.pairOrSingle)
            << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(linesOf(c.bytes, LineEnds::eachByte), c.eachByte)
            << ::testing::PrintToString(c.bytes);
    }
}

TEST(LineReader, StopBytesWithinALineAndLineEndsAsOneByte) {
    InputFile in;
    in.openBytes("ab[c\r\nd]e\n");
    LineReader lines(in, LineEnds::pairOrSingle);
    static constexpr Zent::ByteSet stops("\r\n[]");
    std::string text;
    // Both calls stop in front of the stop byte and return how many bytes they passed, so take()
    // is needed to get over it.
    EXPECT_EQ(lines.appendUntil(text, stops), 2u);
    EXPECT_EQ(lines.take(), '[');
    EXPECT_EQ(lines.skipUntil(stops), 1u);
    EXPECT_EQ(lines.take(), LineReader::lineEnd);
    // Taking a line end does not yet advance the number; the first byte of the next line does.
    EXPECT_EQ(lines.lineNumber(), 1u);
    EXPECT_EQ(lines.take(), 'd');
    EXPECT_EQ(lines.lineNumber(), 2u);
    EXPECT_EQ(text, "ab");
}

TEST(LineReader, PiecesAndTheRestOfALine) {
    InputFile in;
    in.openBytes("abcdef\r\nxy\n");
    LineReader lines(in, LineEnds::eachByte);
    Zent::LinePiece piece;
    ASSERT_TRUE(lines.nextPiece(4, piece));
    EXPECT_EQ(piece.text, "abcd");
    EXPECT_FALSE(piece.endsLine);
    lines.skipLine();
    // Under this rule the line feed of the CR LF pair is a line of its own.
    ASSERT_TRUE(lines.nextPiece(4, piece));
    EXPECT_EQ(piece.text, "\n");
    EXPECT_TRUE(piece.endsLine);
    ASSERT_TRUE(lines.nextPiece(4, piece));
    EXPECT_EQ(piece.text, "xy\n");
    EXPECT_EQ(lines.lineNumber(), 3u);
    EXPECT_FALSE(lines.nextPiece(4, piece));
}

// A scanner that finds the first lines in the bytes ahead by itself and takes them leaves the
// reader where reading them one by one would have: the lines after them read and count alike.
TEST(LineReader, LinesFoundAheadAreTakenAsIfReadOneByOne) {
    struct Case {
        std::string bytes;
        LineEnds ends;
        // The line ends the scanner sees (their lengths), and the line it cannot tell.
        std::vector<std::size_t> found;
    };
    const Case cases[] = {
        {"ab\ncd\nef\n", LineEnds::pairOrSingle, {1, 1}},
        {"ab\r\ncd\r\nef", LineEnds::pairOrSingle, {2, 2}},
        {"ab\rcd\r\nef", LineEnds::pairOrSingle, {1, 2}},
        {"ab\r\ncd\ref", LineEnds::eachByte, {1, 1}},
        // A CR that ends the bytes ahead may pair with a line feed yet to come.
        {"ab\ncd\r", LineEnds::pairOrSingle, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        InputFile in;
        in.openBytes(c.bytes);
        LineReader lines(in, c.ends);
        std::size_t at = 0;
        std::size_t taken = 0;
        for (std::size_t expected : c.found) {
            const std::size_t lineEnd = c.bytes.find_first_of("\r\n", at);
            // Nothing is consumed inside this loop, so offsets into c.bytes are also offsets into
            // the buffered bytes.
            EXPECT_EQ(lines.lineEndLength(in.buffered(), lineEnd), expected);
            if (expected == 0)
                break;
            at = lineEnd + expected;
            ++taken;
        }
        lines.takeLines(at, taken);
        std::vector<Line> rest;
        std::string_view line;
        while (lines.next(line))
            rest.push_back({std::string(line), lines.lineNumber()});
        std::vector<Line> all = linesOf(c.bytes, c.ends);
        EXPECT_EQ(rest,
                  std::vector<Line>(all.begin() + static_cast<std::ptrdiff_t>(taken), all.end()));
    }
}

TEST(LineReader, NoLineEndAheadWhereTheByteIsNone) {
    InputFile in;
    in.openBytes("ab\n");
    LineReader lines(in, LineEnds::pairOrSingle);
    EXPECT_EQ(lines.lineEndLength(in.buffered(), 1), 0u);
    EXPECT_EQ(lines.lineEndLength(in.buffered(), 3), 0u);
    lines.takeLines(0, 0);
    EXPECT_EQ(lines.lineNumber(), 0u);
}

TEST(LineReader, BackToTheMarkCountsFromThereAgain) {
    InputFile in;
    in.openBytes("one\r\ntwo\r\nthree\r\n");
    LineReader lines(in, LineEnds::eachByte);
    std::string_view line;
    ASSERT_TRUE(lines.next(line));
    lines.setLineEnds(LineEnds::pairOrSingle);
    lines.mark();
    ASSERT_TRUE(lines.next(line));
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, "three");
    EXPECT_EQ(lines.lineNumber(), 3u);
    lines.backToMark();
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, "two");
    EXPECT_EQ(lines.lineNumber(), 2u);
}

} // namespace
