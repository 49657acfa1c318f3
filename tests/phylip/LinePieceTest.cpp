/*
 * Checks the steps that turn the bytes of a PHYLIP file into stored sequences, each on small
 * inputs with known answers. Files written to a temporary directory go through a LineReader and
 * nextLine, and the resulting pieces are compared by text and by whether they end their line.
 * Hand-made pieces and plain strings then go straight to SequenceTable, SequenceType and
 * scanHeader, so these tests need no file. Residue reading is checked a second time against a
 * byte-by-byte model written in the test itself.
 */
#include "phylip/LinePiece.h"
#include "io/InputFile.h"
#include "phylip/HeaderScan.h"
#include "phylip/SequenceTable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

namespace Phylip = Zent::Phylip;

// Holds the text as a string of its own, so what was seen stays comparable after later nextLine
// calls reuse the piece.
struct Seen {
    std::string text;
    bool endsLine;
    bool operator==(const Seen& other) const {
        return text == other.text && endsLine == other.endsLine;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen.
// PrintToString escapes line ends and zero bytes, which would otherwise not show in a failure
// message.
void PrintTo(const Seen& seen, std::ostream* os) {
    *os << ::testing::PrintToString(seen.text) << (seen.endsLine ? " ends" : " open");
}

// Every piece nextLine gives for bytes, in pieces of at most limit bytes.
std::vector<Seen> pieces(const std::string& bytes, std::size_t limit = Phylip::pieceLimit) {
    // Declared ahead of the input file, so the directory is destroyed after it.
    ZentTest::TempDir dir;
    Zent::InputFile in;
    EXPECT_TRUE(in.open(dir.write("lines", bytes).c_str()));
    Zent::LineReader lines(in, Phylip::dataLineEnds);
    std::vector<Seen> seen;
    Zent::LinePiece piece;
    while (Phylip::nextLine(lines, limit, piece))
        seen.push_back({std::string(piece.text), piece.endsLine});
    return seen;
}

TEST(NextLine, LineEndsAreStoredAsLineFeeds) {
    EXPECT_EQ(pieces("ab\ncd\n"), (std::vector<Seen>{{"ab\n", true}, {"cd\n", true}}));
    EXPECT_EQ(pieces("ab\rcd\r"), (std::vector<Seen>{{"ab\n", true}, {"cd\n", true}}));
    // With CR LF every line is followed by an empty one.
    EXPECT_EQ(pieces("ab\r\ncd\r\n"),
              (std::vector<Seen>{{"ab\n", true}, {"\n", true}, {"cd\n", true}, {"\n", true}}));
}

TEST(NextLine, LastLineWithoutLineEndEndsItsLine) {
    EXPECT_EQ(pieces("ab\ncd"), (std::vector<Seen>{{"ab\n", true}, {"cd", true}}));
    // An empty file gives no piece at all, not one empty piece.
    EXPECT_EQ(pieces(""), std::vector<Seen>{});
}

TEST(NextLine, LongLinesComeInPiecesOfTheLimit) {
    std::string line(300, 'x');
    // 300 bytes split as 255 + 45. The line feed fits into the second piece, and only that piece
    // ends the line.
    EXPECT_EQ(pieces(line + "\ny\n"), (std::vector<Seen>{{std::string(255, 'x'), false},
                                                         {std::string(45, 'x') + "\n", true},
                                                         {"y\n", true}}));
    // The line end counts toward the limit: 255 letters fill the piece, so the line feed comes
    // alone in a second one, and a lone "\n" may be the end of a long line as well as an empty
    // line.
    EXPECT_EQ(pieces(std::string(255, 'x') + "\n"),
              (std::vector<Seen>{{std::string(255, 'x'), false}, {"\n", true}}));
    // A full piece at the end of the file still ends its line.
    EXPECT_EQ(pieces(std::string(255, 'x')), (std::vector<Seen>{{std::string(255, 'x'), true}}));
    EXPECT_EQ(pieces("abcdef\n", 3),
              (std::vector<Seen>{{"abc", false}, {"def", false}, {"\n", true}}));
}

TEST(NextLine, ZeroByteEndsTheText) {
    // The s suffix keeps the bytes after the zero, where a plain literal would be cut there. "cd"
    // and the line feed are dropped, yet the piece still ends its line and the next one starts at
    // "ef".
    EXPECT_EQ(pieces("ab\0cd\nef\n"s), (std::vector<Seen>{{"ab", true}, {"ef\n", true}}));
    // A piece may have empty text and still be a line, so empty text must not be taken for the end
    // of the input.
    EXPECT_EQ(pieces("\0\n"s), (std::vector<Seen>{{"", true}}));
}

// The tree and its block read CR LF as one line end; switching over right after a CR line
// takes its line feed.
TEST(NextLine, TreeLinesTakeCrLfAsOneLineEnd) {
    ZentTest::TempDir dir;
    Zent::InputFile in;
    ASSERT_TRUE(in.open(dir.write("lines", "ab\r\ncd\ref\n").c_str()));
    Zent::LineReader lines(in, Phylip::dataLineEnds);
    Zent::LinePiece piece;
    std::vector<std::string> seen;
    ASSERT_TRUE(Phylip::nextLine(lines, 15, piece));
    seen.emplace_back(piece.text);
    // The first line ended at its CR, with the LF still unread. Under the data line ends that LF
    // would come as an empty line; after the switch the next piece is "cd". The CR alone before
    // "ef" still ends a line.
    lines.setLineEnds(Phylip::treeLineEnds);
    while (Phylip::nextLine(lines, 15, piece))
        seen.emplace_back(piece.text);
    EXPECT_EQ(seen, (std::vector<std::string>{"ab\n", "cd\n", "ef\n"}));
}

// ---------------------------------------------------------------------------------------

Zent::LinePiece pieceOf(std::string_view text, bool endsLine = true) {
    Zent::LinePiece piece;
    piece.text = text;
    piece.endsLine = endsLine;
    return piece;
}

TEST(TakeName, TenCharacterFieldLosesTrailingBlanks) {
    struct Case {
        std::string line, name, rest;
    };
    // The name field is ten bytes wide: "my seq" and four tabs fill it, leaving "AC". In "Alpha"
    // with four blanks the line feed is the tenth byte, so nothing is left for residues. Leading
    // blanks stay in the name.
    const Case cases[] = {
        {"Alpha     ACGT\n", "Alpha", "ACGT\n"},
        {"Sequence01ACGT\n", "Sequence01", "ACGT\n"},
        {"  Alpha   AC\n", "  Alpha", "AC\n"},
        {"my seq\t\t\t\tAC", "my seq", "AC"},
        {"          ACGT", "", "ACGT"},
        {"Alpha    \n", "Alpha", ""},
        // Shorter than the field: the text without its line end, no residues.
        {"Beta\n", "Beta", ""},
        {"Beta  \n", "Beta", ""},
        {"Beta", "Beta", ""},
        {"\n", "", ""},
    };
    // One table serves all cases, so a name left over from the case before would show, above all
    // where the expected name is empty.
    Phylip::SequenceTable table(1, 4, Phylip::SequenceTable::Holds::all);
    for (const Case& c : cases) {
        EXPECT_EQ(table.takeName(0, pieceOf(c.line), false), c.rest) << c.line;
        EXPECT_EQ(table.name(0), c.name) << c.line;
    }
}

TEST(TakeName, BlankFieldClearsTheNameAndKeepsThePiece) {
    Phylip::SequenceTable table(1, 4, Phylip::SequenceTable::Holds::all);
    // Sets a name first, so that the blank field has something to clear.
    table.takeName(0, pieceOf("Alpha     "), false);
    EXPECT_EQ(table.takeName(0, pieceOf("  ACGT\n"), true), "  ACGT\n");
    EXPECT_EQ(table.name(0), "");
}

TEST(ReadResidues, ChecksInOrderAndStoresUpperCase) {
    Phylip::SequenceTable table(2, 6, Phylip::SequenceTable::Holds::all);
    std::int32_t first = 0;
    // Fills sequence 0 to its full length, so the check after the overflow below can tell whether
    // anything written for sequence 1 reached its neighbour.
    ASSERT_EQ(table.readResidues("wwwwww", 0, first), Phylip::DataStatus::ok);
    std::int32_t filled = 0;
    EXPECT_EQ(table.readResidues("ac ?-\tg\n", 1, filled), Phylip::DataStatus::ok);
    // The count carries over from call to call: a, c, ?, - and g make five, blanks count for
    // nothing, and the next call stores its T at the sixth place.
    EXPECT_EQ(filled, 5);
    EXPECT_EQ(table.readResidues("T", 1, filled), Phylip::DataStatus::ok);
    EXPECT_EQ(std::string(table.residues(1), 6), "ACN-GT");
    // Full now: blanks are still fine, an illegal byte is reported as such before fullness.
    EXPECT_EQ(table.readResidues("  \n", 1, filled), Phylip::DataStatus::ok);
    EXPECT_EQ(table.readResidues("1", 1, filled), Phylip::DataStatus::unexpectedChar);
    EXPECT_EQ(table.readResidues("A", 1, filled), Phylip::DataStatus::tooManyResidues);
    EXPECT_EQ(std::string(table.residues(0), 6), "WWWWWW");
    // The last two bytes lie above 127, where a plain char may be negative.
    for (char c : std::string(".*~_0/\\\x80\xff"s)) {
        std::int32_t none = 0;
        EXPECT_EQ(table.readResidues(std::string(1, c), 0, none),
                  Phylip::DataStatus::unexpectedChar)
            << int(c);
    }
}

// Sixteen bytes are stored at once when they are all letters or '-': every other byte, at
// any place relative to those blocks, is read as one byte at a time reads it.
TEST(ReadResidues, BlocksOfSixteenReadAsByteByByte) {
    // Besides residues and blanks, holds '@', '[', '`' and '{', the direct neighbours of the
    // letter ranges in ASCII, where a range check that is off by one would fail.
    const std::string alphabet = "acgtACGTnN-?zZ \t\n\r@[`{";
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 80, 'A');
        // Seven draws in eight give a letter or '-', so that runs of sixteen such bytes occur; the
        // eighth draws from the whole alphabet to break them up.
        for (char& c : text)
            c = random() % 8 ? "ACGTacgt-"[random() % 9] : alphabet[random() % alphabet.size()];
        std::string want;
        Phylip::DataStatus status = Phylip::DataStatus::ok;
        // From 1 to 80, against texts of 0 to 79 bytes, so some texts overflow the sequence and
        // others leave it partly filled.
        const std::int32_t length = static_cast<std::int32_t>(random() % 80) + 1;
        for (char c : text) {
            if (std::isspace(static_cast<unsigned char>(c)))
                continue;
            // The order of the checks matters: blanks are skipped even when the sequence is full,
            // and an illegal byte is reported ahead of fullness.
            if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-' && c != '?') {
                status = Phylip::DataStatus::unexpectedChar;
                break;
            }
            if (static_cast<std::int32_t>(want.size()) == length) {
                status = Phylip::DataStatus::tooManyResidues;
                break;
            }
            want += c == '?' ? 'N' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        Phylip::SequenceTable table(1, length, Phylip::SequenceTable::Holds::oneAtATime);
        std::int32_t filled = 0;
        EXPECT_EQ(table.readResidues(text, 0, filled), status) << text;
        // Holds after a failure too: the residues ahead of the offending byte stay stored and
        // counted, even when that byte falls inside a block of sixteen.
        ASSERT_EQ(filled, static_cast<std::int32_t>(want.size())) << text;
        EXPECT_EQ(std::string(table.residues(0), want.size()), want) << text;
    }
}

// Holding one sequence at a time, each sequence takes the place of the one before.
TEST(SequenceTable, OneAtATimeHoldsTheLatest) {
    Phylip::SequenceTable table(2, 3, Phylip::SequenceTable::Holds::oneAtATime);
    std::int32_t filled = 0;
    table.takeName(0, pieceOf("Alpha     "), false);
    table.readResidues("ACG", 0, filled);
    // The count belongs to the caller, so it has to go back to 0 before the next sequence is read.
    filled = 0;
    table.takeName(1, pieceOf("Beta      "), false);
    table.readResidues("TTA", 1, filled);
    EXPECT_EQ(table.name(1), "Beta");
    EXPECT_EQ(std::string(table.residues(1), 3), "TTA");
}

// Wherever the one telling letter stands: in a block of sixteen, in the tail, in a later
// sequence or beyond the first stretch that is scanned at once.
TEST(SequenceType, DetectsTheTypeAnywhere) {
    // 70001 is 4375 blocks of sixteen and one byte over, so position 70000 is a tail of a single
    // byte. Position 70001 is then the first residue of the second sequence and 140001 its last.
    const std::size_t length = 70001;
    for (std::size_t position :
         {0u, 15u, 16u, 17u, 65535u, 65536u, 69999u, 70000u, 70001u, 140001u}) {
        // 'T' is the counter-check: it must set neither flag.
        for (char letter : {'E', 'F', 'I', 'L', 'P', 'Q', 'X', 'Z', 'U', 'T'}) {
            std::string residues(3 * length, 'A');
            residues[position] = letter;
            Phylip::SequenceType type;
            for (std::size_t i = 0; i < 3; ++i)
                type.add(residues.data() + i * length, length);
            EXPECT_EQ(type.aminoAcid, letter != 'U' && letter != 'T') << letter << position;
            EXPECT_EQ(type.uracil, letter == 'U') << letter << position;
        }
    }
    // A protein letter after an RNA sequence makes the alignment protein all the same.
    Phylip::SequenceType type;
    type.add("ACGU", 4);
    type.add("ACGE", 4);
    EXPECT_TRUE(type.aminoAcid);
}

// ---------------------------------------------------------------------------------------

TEST(ScanHeader, TwoIntegersWithOptionalBlanksAndSigns) {
    struct Case {
        const char* text;
        bool scanned;
        std::int64_t count, length;
        bool countValid, lengthValid;
    };
    // Signs must touch their digits, so "+ 2 3" fails, while text after the second number is
    // ignored. Scanning and validity are separate: -4 and 2147483648 are scanned with their exact
    // values, but a negative number or one above 2147483647 is not valid.
    const Case cases[] = {
        {"2 12\n", true, 2, 12, true, true},
        {" 2 12 I\n", true, 2, 12, true, true},
        {"\t+3\v-4x", true, 3, -4, true, false},
        {"2\n", false, 0, 0, false, false},
        {"2,12\n", false, 0, 0, false, false},
        {"+ 2 3\n", false, 0, 0, false, false},
        {"", false, 0, 0, false, false},
        {"2147483647 2147483647", true, 2147483647, 2147483647, true, true},
        {"2147483648 1", true, 2147483648LL, 1, false, true},
        {"1 -2147483649", true, 1, -2147483649LL, true, false},
    };
    for (const Case& c : cases) {
        Phylip::HeaderNumbers numbers;
        ASSERT_EQ(Phylip::scanHeader(c.text, numbers), c.scanned) << c.text;
        if (!c.scanned)
            continue;
        EXPECT_EQ(numbers.count, c.count) << c.text;
        EXPECT_EQ(numbers.length, c.length) << c.text;
        EXPECT_EQ(numbers.countValid(), c.countValid) << c.text;
        EXPECT_EQ(numbers.lengthValid(), c.lengthValid) << c.text;
    }
    // These numbers exceed even 64 bits. The scan must still succeed and report both as invalid;
    // which values it stores for them is left open here.
    Phylip::HeaderNumbers huge;
    ASSERT_TRUE(Phylip::scanHeader("99999999999999999999999999999 -99999999999999999999", huge));
    EXPECT_FALSE(huge.countValid());
    EXPECT_FALSE(huge.lengthValid());
}

} // namespace
