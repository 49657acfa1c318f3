/*
 * Checks how LineReader splits bytes held in memory into lines under its two line-end rules and
 * how it numbers them. linesOf drains a reader, so the table test compares whole lists of text and
 * number. The other tests step one reader by hand, where each expected value depends on the bytes
 * consumed before it.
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

void PrintTo(const Line& line, std::ostream* os) {
    *os << line.number << ":" << ::testing::PrintToString(line.text);
}

std::vector<Line> linesOf(const std::string& bytes, LineEnds ends) {
    InputFile in;
    in.openBytes(bytes);
    LineReader lines(in, ends);
    std::vector<Line> seen;
    std::string_view line;
    while (lines.next(line))
        seen.push_back({std::string(line), lines.lineNumber()});
    return seen;
}

TEST(LineReader, EachRuleSplitsAndCountsLines) {
    struct Case {
        std::string bytes;
        std::vector<Line> pairOrSingle, eachByte;
    };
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
    EXPECT_EQ(lines.appendUntil(text, stops), 2u);
    EXPECT_EQ(lines.take(), '[');
    EXPECT_EQ(lines.skipUntil(stops), 1u);
    EXPECT_EQ(lines.take(), LineReader::lineEnd);
    // The number moves on with the first byte of the next line, not with the line end.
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
