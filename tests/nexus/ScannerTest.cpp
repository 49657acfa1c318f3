/*
 * Checks how NEXUS bytes become logical lines without comments and how those lines are then
 * searched: header word, trimming, case change, END detection, block skipping and KEY=value
 * lookup. Cases that need a stream write their bytes to a temporary file, open it and pull lines
 * until the reader has no more; the string functions are called directly. One table of line cases
 * is used twice, first against the expected text and then to compare the two ways of fetching a
 * line.
 */
#include "nexus/Scanner.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Nexus = Zent::Nexus;

using Lines = std::vector<std::string>;

// Collects lines up to the first false from readLine, so a line the reader withholds is simply
// absent: "a\nb [open\ncomment" yields "a" alone. The open is checked with EXPECT because
// GoogleTest's ASSERT macros return without a value and cannot stand in a function that has a
// result.
Lines linesOf(const std::string& bytes) {
    ZentTest::TempDir dir;
    Zent::InputFile in;
    EXPECT_TRUE(in.open(dir.write("lines.nex", bytes).c_str()));
    Nexus::Lines reader(in);
    Lines lines;
    std::string line;
    while (Nexus::readLine(reader, line))
        lines.push_back(line);
    return lines;
}

// Each line with the line number the reader stands at after it: lines viewed where they lie
// in the file when they can be, read by readLine otherwise, or all read by readLine.
std::vector<std::pair<std::string, std::size_t>> numberedLinesOf(const std::string& bytes,
                                                                 bool inPlace) {
    ZentTest::TempDir dir;
    Zent::InputFile in;
    EXPECT_TRUE(in.open(dir.write("lines.nex", bytes).c_str()));
    Nexus::Lines reader(in);
    std::vector<std::pair<std::string, std::size_t>> lines;
    std::string line;
    std::string_view view;
    for (;;) {
        // A line that viewLine declines is taken by readLine from the same reader, so both calls
        // must leave the position and the line count where the other can go on. With inPlace false
        // the condition stops before viewLine is called. The view is copied into line at once, so
        // nothing here depends on how long it stays valid.
        if (inPlace && reader.viewLine(view))
            line = view;
        else if (!Nexus::readLine(reader, line))
            break;
        lines.emplace_back(line, reader.lineNumber());
    }
    return lines;
}

// The input is a std::string, not a C string, because the NUL case has to carry its own length:
// std::string("a\0b\n", 4) holds all four bytes.
struct LineCase {
    const char* title;
    std::string bytes;
    Lines lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it a failure would show the raw bytes of the object.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.title;
}

class ReadLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadLineTest, GivesTheLinesWithoutCommentsOrLineBreaks) {
    EXPECT_EQ(linesOf(GetParam().bytes), GetParam().lines);
}

// The pairs hold the line number too, so equal text with a different count fails. That matters for
// comments that run over line breaks, where logical and physical lines part.
TEST_P(ReadLineTest, LinesViewedInPlaceReadAndCountAsReadLineGivesThem) {
    EXPECT_EQ(numberedLinesOf(GetParam().bytes, true), numberedLinesOf(GetParam().bytes, false));
}

// The last argument turns each title into part of a test name, so titles must be unique and made
// of letters, digits or underscores. In "x [one\ntwo] y\nz\n" the first line ends where the
// comment opens, and the text after the bracket starts a line of its own. The long line has 3 <<
// 19 = 1572864 bytes.
INSTANTIATE_TEST_SUITE_P(
    Scanner, ReadLineTest,
    ::testing::Values(
        LineCase{"LineFeeds", "a\nb\n", {"a", "b"}}, LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LineCase{"LoneCr", "a\rb\r", {"a", "b"}},
        LineCase{"LfCrEndsTwoLines", "a\n\rb\n", {"a", "", "b"}},
        LineCase{"EmptyLines", "\n\nx\n", {"", "", "x"}},
        LineCase{"OneLineCommentKeepsBothSpaces", "x [c] y\n", {"x  y"}},
        LineCase{
            "CommentAcrossLinesEndsTheLineAtItsBracket", "x [one\ntwo] y\nz\n", {"x ", " y", "z"}},
        LineCase{"CommentAcrossCrLf", "[c\r\n]x\r\n", {"", "x"}},
        LineCase{"CommentsDoNotNest", "a [b [c] d] e\n", {"a  d] e"}},
        LineCase{"StrayClosingBracketIsText", "stray ] here\n", {"stray ] here"}},
        LineCase{"CommentAtTheEndOfAPhysicalLine", "a [c]\nb\n", {"a ", "b"}},
        LineCase{"LastLineWithoutLineBreak", "last\nEND;", {"last", "END;"}},
        LineCase{"LastLineIsAClosedComment", "a\n[c]", {"a", ""}},
        LineCase{"CommentOpenAtTheEnd", "a\nb [open\ncomment", {"a"}},
        LineCase{"EmptyInput", "", {}},
        LineCase{"NulBytesAreText", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        LineCase{"BracketInAQuotedWordIsText", "'a[x]b' [c] ACGT\n", {"'a[x]b'  ACGT"}},
        LineCase{"DoubledQuoteStaysInTheWord", "'it''s [x]' [c]y\n", {"'it''s [x]' y"}},
        LineCase{"UnbalancedQuoteEndsWithItsLine", "'open [x\nb [c] d\n", {"'open [x", "b  d"}},
        LineCase{"QuoteInsideACommentIsComment", "a [it's] b [c] d\n", {"a  b  d"}},
        LineCase{"QuotedWordsWithoutBracketsStayAsTheyAre", "'a b' c''d\r\n", {"'a b' c''d"}},
        LineCase{"LineOfMoreThanAMegabyte",
                 std::string(3 << 19, 'A') + "\r\nb\n",
                 {std::string(3 << 19, 'A'), "b"}}),
    [](const auto& info) { return std::string(info.param.title); });

// The check passes over the empty line and the two blanks, accepts the word in lower case and
// stops right behind it. The rest of that line is " [x]", which reads as a single blank once the
// comment is gone. The line reader is built on the stream after the check, so it starts from
// there.
TEST(NexusHeader, ConsumesOnlyTheHeaderWord) {
    ZentTest::TempDir dir;
    Zent::InputFile in;
    ASSERT_TRUE(in.open(dir.write("h.nex", "\n  #nexus [x]\nBEGIN DATA;\n").c_str()));
    EXPECT_TRUE(Nexus::checkNexusHeader(in));
    Nexus::Lines lines(in);
    std::string line;
    ASSERT_TRUE(Nexus::readLine(lines, line));
    EXPECT_EQ(line, " ");
    ASSERT_TRUE(Nexus::readLine(lines, line));
    EXPECT_EQ(line, "BEGIN DATA;");
}

// The header must stand as a word by itself: a ';' glued behind it or a byte order mark glued in
// front makes another word. Input with nothing but white space is refused like empty input.
TEST(NexusHeader, RefusesGluedWordsAndEmptyStreams) {
    ZentTest::TempDir dir;
    for (const char* text : {"#NEXUS;\n", "\xEF\xBB\xBF#NEXUS\n", "", "  \n"}) {
        Zent::InputFile in;
        ASSERT_TRUE(in.open(dir.write("h.nex", text).c_str()));
        EXPECT_FALSE(Nexus::checkNexusHeader(in)) << text;
    }
}

// Vertical tab and form feed stay, although std::isspace counts both as white space, so trim
// cannot be rewritten with it.
TEST(Trim, RemovesBlanksTabsCrAndLfOnly) {
    EXPECT_EQ(Nexus::trim(" \t "), "");
    EXPECT_EQ(Nexus::trim(""), "");
    EXPECT_EQ(Nexus::trim(" a b \r\n"), "a b");
    EXPECT_EQ(Nexus::trim("\va\f"), "\va\f");
}

// The byte 0xE9 lies outside ASCII and must come through unchanged. Its hex escape ends at the
// underscore, which is no hex digit.
TEST(ToUpper, ChangesOnlyLowerCaseLetters) {
    std::string text = "begin data; ntax=3 \xE9_z";
    Nexus::toUpper(text);
    EXPECT_EQ(text, "BEGIN DATA; NTAX=3 \xE9_Z");
}

struct EndCase {
    const char* line;
    bool ends;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class EndLineTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndLineTest, LooksAtTheFirstEndOnly) {
    EXPECT_EQ(Nexus::isEndLine(GetParam().line), GetParam().ends) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Scanner, EndLineTest,
    ::testing::Values(EndCase{"END", true}, EndCase{"END;", true}, EndCase{"  END;", true},
                      EndCase{"ENDBLOCK;", true}, EndCase{"APPEND;", true},
                      EndCase{"TAXLABELS LEGEND", true}, EndCase{"END\t", true},
                      EndCase{"end;", false}, EndCase{"ENDING", false}, EndCase{"ENDBLOC", false},
                      EndCase{"ENDING; END;", false}, EndCase{"", false}, EndCase{"EN", false}));

// "title the end;" does not close the block, although isEndLine would accept it in upper case:
// here the word has to begin the line. Each successful skip leaves the reader on the line after
// the END. The last call finds the input used up and reports false.
TEST(SkipBlock, EndsAtTheFirstEndLineInAnyCase) {
    ZentTest::TempDir dir;
    Zent::InputFile in;
    ASSERT_TRUE(in.open(
        dir.write("s.nex", "title the end;\nset x;\nend;\nafter\nset y;\nEND;\nlast\n").c_str()));
    Nexus::Lines lines(in);
    EXPECT_TRUE(Nexus::skipBlock(lines));
    std::string line;
    ASSERT_TRUE(Nexus::readLine(lines, line));
    EXPECT_EQ(line, "after");
    EXPECT_TRUE(Nexus::skipBlock(lines));
    ASSERT_TRUE(Nexus::readLine(lines, line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(Nexus::skipBlock(lines));
}

struct KeyCase {
    const char* key;
    const char* line;
    const char* value;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.key << " in \"" << c.line << '"';
}

class KeyValueTest : public ::testing::TestWithParam<KeyCase> {};

// An empty result means either that the key is absent or that nothing follows its '=', and the
// caller cannot tell which. The value comes back as unchecked text, so "12AB" is returned whole. A
// longer word such as NTAXA does not match NTAX, and of two GAP entries the first one counts.
TEST_P(KeyValueTest, FindsTheValueAfterTheKeyAndEquals) {
    EXPECT_EQ(Nexus::findKeyValue(GetParam().key, GetParam().line), GetParam().value)
        << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Scanner, KeyValueTest,
    ::testing::Values(KeyCase{"NTAX", "DIMENSIONS NTAX=5 NCHAR=7;", "5"},
                      KeyCase{"NCHAR", "DIMENSIONS NTAX=5 NCHAR=7;", "7"},
                      KeyCase{"NTAX", "NTAX=5", "5"}, KeyCase{"NTAX", "NTAX =5;", "5"},
                      KeyCase{"NTAX", "NTAX = 8;", "8"}, KeyCase{"NCHAR", "NCHAR= 90;", "90"},
                      KeyCase{"DATATYPE", "FORMAT DATATYPE= DNA;", "DNA"},
                      KeyCase{"GAP", "FORMAT GAP=-;", "-"}, KeyCase{"GAP", "FORMAT GAP = - ;", "-"},
                      KeyCase{"NTAX", "NTAX=12AB;", "12AB"}, KeyCase{"NTAX", "NTAXA=5", ""},
                      KeyCase{"NTAX", "NTAX 5", ""}, KeyCase{"NTAX", "NTAX=", ""},
                      KeyCase{"NTAX", "NTAX= ;", ""}, KeyCase{"NTAX", "NTAX", ""},
                      KeyCase{"MISSING", "FORMAT GAP=-;", ""},
                      KeyCase{"GAP", "GAP=- GAP=*;", "-"}));

} // namespace
