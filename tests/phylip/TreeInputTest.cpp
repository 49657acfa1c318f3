/*
 * Gives documents that begin with a Newick tree to the PHYLIP reader and checks the tree text, the
 * entries of the TRANSLATE block, the sequences they select and the line the header is then read
 * from. readTree drives TreeInput alone over a line reader and shows what it leaves behind, while
 * readDocument runs the whole read, whose alignment expectTree compares. Several tests put the
 * same document through both ways. Tests of failures compare the full message chain, line number
 * included.
 */
#include "PhylipFixture.h"

#include "io/InputFile.h"
#include "phylip/LinePiece.h"
#include "phylip/TreeInput.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace PhylipTest;

namespace {

namespace Phylip = Zent::Phylip;

using Entries = std::vector<std::string>;
using Indices = std::vector<std::int32_t>;

const char* const treeEOF = "Unexpected EOF while reading tree block";
const char* const unreadableHeader =
    "Couldn't read header of PHYLIP file (expecting two integers or Newick tree string)";

const std::string tree = "((Alpha:0.1,Beta:0.2):0.3,Gamma:0.4);";
// Each name is padded with blanks to ten columns before its eight residues.
const std::string threeSequences =
    " 3 8\nAlpha     ACGTACGT\nBeta      ACGTACGA\nGamma     ACGTACGC\n";
// An entry is what follows the first blank of its line, line end included: "1 Alpha," gives
// "Alpha," and a line feed.
const std::string table = "TRANSLATE\n1 Alpha,\n2 Beta,\n3 Gamma;\n";

// What the tree input makes of a document: whether it read, the tree, the entries and the
// line left for the header.
struct TreeReading {
    bool read = false;
    bool hasTree = false;
    std::string text;
    Entries entries;
    std::string headerLine;
};

// One line reader serves all steps, so the line fetched after the tree input is the one a header
// would be read from. Without a first line, or with one that begins no tree, the reading comes
// back with its defaults.
TreeReading readTree(const std::string& bytes) {
    ZentTest::TempDir dir;
    Zent::InputFile in;
    // EXPECT rather than ASSERT, which needs a function returning void.
    EXPECT_TRUE(in.open(dir.write("tree.phy", bytes).c_str()));
    Zent::LineReader lines(in, Phylip::dataLineEnds);
    Zent::LinePiece first;
    TreeReading reading;
    if (!Phylip::nextLine(lines, Phylip::firstLineLimit, first) ||
        !Phylip::TreeInput::beginsTree(first.text))
        return reading;
    Phylip::TreeInput input;
    reading.read = input.read(lines, first);
    reading.hasTree = input.hasTree();
    reading.text = input.text();
    reading.entries = input.entries();
    Zent::LinePiece header;
    if (reading.read && Phylip::nextLine(lines, Phylip::pieceLimit, header))
        reading.headerLine = std::string(header.text);
    return reading;
}

// The indices are sequence numbers from 0, grouped by sequence: a number occurs once for each
// entry that the sequence's name begins, until the list is full. A failed ASSERT leaves only this
// helper; the calling test goes on.
void expectTree(const ReadResult& result, const std::string& text, const Indices& indices) {
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_TRUE(result.messages.empty());
    auto phyData = result.alignment->getPhyData();
    ASSERT_TRUE(phyData->isSet());
    EXPECT_EQ(phyData->getTreeString(), text);
    EXPECT_EQ(phyData->getNewickTreeString(), text);
    EXPECT_EQ(phyData->getSelSeqInd(), indices);
}

// Empty names begin every entry; the list stops at entries plus sequences instead of
// growing with their product.
TEST(TreeInput, SelectionHoldsAtMostEntriesAndSequences) {
    // Three empty names over four entries would give 12 indices. The limit is 4 + 3 = 7, so
    // sequence 0 adds four, sequence 1 only three and sequence 2 none.
    ReadResult result = readDocument("((a:1,b:2):1);\nTRANSLATE\n1 x,\n2 x,\n3 x,\n4 x;\n3 1\n" +
                                     std::string(10, ' ') + "A\n" + std::string(10, ' ') + "C\n" +
                                     std::string(10, ' ') + "G\n");
    expectTree(result, "((a:1,b:2):1);\n", {0, 0, 0, 0, 1, 1, 1});
}

TEST(TreeInput, TreeWithTranslationTable) {
    ReadResult result = readDocument(tree + "\n" + table + threeSequences);
    expectTree(result, tree + "\n", {0, 1, 2});
    EXPECT_EQ(rowsOf(*result.alignment)[2], (Row{"Gamma", "ACGTACGC"}));
    TreeReading reading = readTree(tree + "\n" + table + threeSequences);
    EXPECT_EQ(reading.entries, (Entries{"Alpha,\n", "Beta,\n", "Gamma;\n"}));
    EXPECT_EQ(reading.headerLine, " 3 8\n");
}

// The line end inside the tree stays part of its text.
TEST(TreeInput, TreeOverTwoLines) {
    std::string twoLines = "((Alpha:0.1,Beta:0.2):0.3,\nGamma:0.4);\n";
    expectTree(readDocument(twoLines + table + threeSequences), twoLines, {0, 1, 2});
}

// The same document with CR LF and then with lone CR: tree text, entries and header line must
// still come out with plain line feeds.
TEST(TreeInput, LineEndsOfTheTreePath) {
    std::string lf = "((Alpha:0.1,Beta:0.2):0.3,\nGamma:0.4);\n" + table + threeSequences;
    for (std::string end : {"\r\n", "\r"}) {
        std::string other;
        for (char c : lf)
            other += c == '\n' ? end : std::string(1, c);
        TreeReading reading = readTree(other);
        EXPECT_TRUE(reading.read);
        EXPECT_EQ(reading.text, "((Alpha:0.1,Beta:0.2):0.3,\nGamma:0.4);\n");
        EXPECT_EQ(reading.entries, (Entries{"Alpha,\n", "Beta,\n", "Gamma;\n"}));
        EXPECT_EQ(reading.headerLine, " 3 8\n");
        expectTree(readDocument(other), "((Alpha:0.1,Beta:0.2):0.3,\nGamma:0.4);\n", {0, 1, 2});
    }
}

// Tabs before the number do no harm, but a leading blank already counts as the one the entry
// follows. "  1 Alpha," thus gives " 1 Alpha,", which none of the three names begins, so the tree
// is kept with an empty selection.
TEST(TreeInput, IndentationOfTableLines) {
    TreeReading tabs =
        readTree(tree + "\nTRANSLATE\n\t\t1 Alpha,\n\t\t2 Beta,\n\t\t3 Gamma;\n" + threeSequences);
    EXPECT_EQ(tabs.entries, (Entries{"Alpha,\n", "Beta,\n", "Gamma;\n"}));
    std::string spaced = tree + "\nTRANSLATE\n  1 Alpha,\n  2 Beta,\n  3 Gamma;\n" + threeSequences;
    EXPECT_EQ(readTree(spaced).entries, (Entries{" 1 Alpha,\n", " 2 Beta,\n", " 3 Gamma;\n"}));
    expectTree(readDocument(spaced), tree + "\n", {});
}

TEST(TreeInput, BlockEndings) {
    struct Case {
        const char* label;
        std::string block;
        Entries entries;
        Indices indices;
    };
    // A ';' ends the block wherever it stands: alone, after the last entry or on the TRANSLATE
    // line, whose own text gives no entries. Whatever the block, the next line read must be the
    // header.
    const Case cases[] = {
        {"SemicolonRightAfterTheTree", ";\n", {}, {}},
        {"TableLineWithoutSpace", "TRANSLATE\n1 Alpha,\n\t\t;\n", {"Alpha,\n"}, {0}},
        {"TranslateAndSemicolonOnOneLine", "TRANSLATE 1 Alpha, 2 Beta;\n", {}, {}},
        {"EmptyLinesInTheTable",
         "TRANSLATE\n\n1 Alpha,\n\n3 Gamma;\n",
         {"Alpha,\n", "Gamma;\n"},
         {0, 2}},
        // Nothing of a block: the header follows, after empty or blank lines or right away.
        {"HeaderRightAfterTheTree", "", {}, {}},
        {"EmptyLineBeforeTheHeader", "\n", {}, {}},
        {"BlankLinesBeforeTheHeader", " \n\t\n\n", {}, {}},
    };
    for (const Case& c : cases) {
        TreeReading reading = readTree(tree + "\n" + c.block + threeSequences);
        EXPECT_TRUE(reading.read) << c.label;
        EXPECT_EQ(reading.entries, c.entries) << c.label;
        EXPECT_EQ(reading.headerLine, " 3 8\n") << c.label;
        expectTree(readDocument(tree + "\n" + c.block + threeSequences), tree + "\n", c.indices);
    }
}

// A begins both "A," and "AB;", so sequence 0 is listed twice; AB begins only the second entry and
// adds a single 1.
TEST(TreeInput, NamesMatchEveryEntryTheyBegin) {
    std::string document =
        "(A:0.1,AB:0.2);\nTRANSLATE\n1 A,\n2 AB;\n2 2\nA         AC\nAB        AC\n";
    expectTree(readDocument(document), "(A:0.1,AB:0.2);\n", {0, 0, 1});
    // An empty name begins every entry; a name longer than an entry matches none.
    document = "(A:0.1,B:0.2);\nTRANSLATE\n1 Al\n2 Alp;\n2 2\n          AC\nAlphabet  AC\n";
    expectTree(readDocument(document), "(A:0.1,B:0.2);\n", {0, 0});
}

TEST(TreeInput, TreeWithoutBranchLengthsIsTheHeader) {
    ReadResult result = readDocument("((Alpha,Beta),Gamma);\n" + threeSequences);
    EXPECT_EQ(result.messages, withUrl(atLine(1, {unreadableHeader}), result.path));
}

TEST(TreeInput, BrokenTreeIsDroppedAndItsLastLineIsTheHeader) {
    ReadResult result = readDocument("((Alpha:0.1,Beta:0.2):0.3,\n" + threeSequences);
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_FALSE(result.alignment->getPhyData()->isSet());
    // Three sequences show that " 3 8", the line after the unfinished tree, was still read as the
    // header.
    EXPECT_EQ(result.alignment->getDimension(), 3u);
    // A header with a remark holding '(' and ':' begins a tree that the data line breaks.
    result = readDocument("3 8 (remark: x)\nAlpha     ACGTACGT\n");
    EXPECT_EQ(result.messages, withUrl(atLine(2, {unreadableHeader}), result.path));
}

// A complete tree is not enough: the input must go on to a header. The expected line is the last
// one that was there, blank lines counted, and a final line end starts no further line.
TEST(TreeInput, EndOfFileInTheTreeOrItsBlock) {
    // The line the input ended in: CR LF ends one line there.
    const std::pair<std::string, std::size_t> cases[] = {
        {tree + "\n", 1},
        {tree, 1},
        {"((Alpha:0.1,\n", 1},
        {"((Alpha:0.1,\r\nBeta:0.2),\r\n", 2},
        {tree + "\n\n \n", 3},
        {tree + "\nTRANSLATE\n1 Alpha,\n", 3},
        {tree + "\nTRANSLATE\n", 2},
    };
    for (const auto& [document, line] : cases) {
        ReadResult result = readDocument(document);
        EXPECT_FALSE(result.ok) << document;
        EXPECT_EQ(result.messages, withUrl(atLine(line, {treeEOF}), result.path)) << document;
    }
}

// The 2000 names and the closing text make one line of 28901 characters, and the ASSERT keeps it
// long if the names are changed. There is no table, so no sequence is selected.
TEST(TreeInput, LongTreeLineIsReadWhole) {
    std::string longTree = "(";
    for (int i = 0; i < 2000; ++i)
        longTree += "Taxon" + std::to_string(i) + ":0.01,";
    longTree += "Last:0.1);";
    ASSERT_GT(longTree.size(), 20000u);
    expectTree(readDocument(longTree + "\n" + threeSequences), longTree + "\n", {});
}

// getPhyData still gives an object for a document without a tree; isSet tells the difference.
TEST(TreeInput, NoTreeMeansNoPhyDataCall) {
    ReadResult result = readDocument(threeSequences);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.alignment->getPhyData()->isSet());
}

} // namespace
