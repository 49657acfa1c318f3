// The Clustal reader and writer through the exported source: the layouts the aligners write,
// the faults refused with their lines, and the layout written.

#include "frame/ClustalModelSource.h"

#include "clustal/ClustalWriter.h"

#include "support/Alignments.h"
#include "support/TempDir.h"

#include "VornCommon/OpContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ZentTest::contentOf;
using ZentTest::Kind;
using ZentTest::Seqs;

// One file text and what reading it must give. The expected residues show gaps as '-', whichever
// glyph the text uses: "AC.GT" becomes "AC-GT" and "ac~t" becomes "ac-t".
struct ReadCase {
    const char* what;
    std::string text;
    Seqs expected;
    Kind kind;
};

// GoogleTest finds this by the argument's type and prints the case's title; without it, a failure
// would show the struct as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what;
}

class ClustalRead : public ::testing::TestWithParam<ReadCase> {};

// Writes the text to a file, reads it into an empty model and compares names, residues and kind. A
// good file must also leave no message in the context.
TEST_P(ClustalRead, GivesTheNamesAndResidues) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("in.aln", GetParam().text);
    Zent::ClustalModelSource source;
    Vorn::AlignModel model;
    cmn::OpContext context;
    // An assertion rather than an expectation, because the checks below take the model's first
    // sequence, which a failed read would not supply.
    ASSERT_TRUE(source.retrieve(path.c_str(), model, &context, nullptr))
        << (context.messages().empty() ? "" : context.messages()[0]);
    EXPECT_TRUE(context.messages().empty());
    EXPECT_EQ(contentOf(model), GetParam().expected);
    // Only the first row's kind is compared. In the ClustalW case that row holds T and no U, yet
    // RNA is expected, so the U in the second row has to count for it too.
    EXPECT_EQ(ZentTest::kindOf(*model.getAlignment()->getSequence(0)), GetParam().kind);
}

// Residues start after 51 bytes in the clustalo case: this name's 45 and six blanks. The short
// name 'b' is padded by 44 blanks to match.
const std::string longName(45, 'n');

// The counts after residues are running totals without gaps and are dropped: "AC.GT 4" and then
// "AA 6". Rows of later blocks are joined by name, not by position: in the Easel case y comes
// first in the second block, and x still becomes AC + TT. The PROBCONS case has no blank line
// between header and rows.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ClustalRead,
    ::testing::Values(
        // As clustalo 1.2.4 writes it: two blocks, conservation lines, a name over 30.
        ReadCase{"clustalo",
                 "CLUSTAL O(1.2.4) multiple sequence alignment\n\n\n" + longName +
                     "      MKV-LA\nb" + std::string(longName.size() - 1, ' ') + "      MKVQLA\n" +
                     std::string(longName.size() + 6, ' ') + "*** **\n\n" + longName +
                     "      GE\nb" + std::string(longName.size() - 1, ' ') + "      GD\n" +
                     std::string(longName.size() + 6, ' ') + "* \n",
                 {{longName, "MKV-LAGE"}, {"b", "MKVQLAGD"}},
                 Kind::Protein},
        ReadCase{"ClustalW with counts, CR LF, '.' gaps",
                 "CLUSTAL W (1.83) multiple sequence alignment\r\n\r\nx  AC.GT 4\r\n"
                 "y  ACUGU 5\r\n   ** * \r\n\r\nx  AA 6\r\ny  AA 7\r\n",
                 {{"x", "AC-GTAA"}, {"y", "ACUGUAA"}},
                 Kind::RNA},
        ReadCase{"MUSCLE header, no conservation line",
                 "MUSCLE (3.8) multiple sequence alignment\n\nx ACGT\ny ACGA\n\nx T\ny A\n",
                 {{"x", "ACGTT"}, {"y", "ACGAA"}},
                 Kind::DNA},
        ReadCase{"Kalign header, lower case kept",
                 "Kalign (2.0) alignment in ClustalW format\n\n\nx acgt\ny ac~t\n",
                 {{"x", "acgt"}, {"y", "ac-t"}},
                 Kind::DNA},
        ReadCase{"the Easel header, rows out of order in a later block",
                 "EASEL (0.48) multiple sequence alignment\n\nx AC\ny AC\n\ny GG\nx TT\n",
                 {{"x", "ACTT"}, {"y", "ACGG"}},
                 Kind::DNA},
        ReadCase{"PROBCONS header, tabs",
                 "PROBCONS version 1.12 multiple sequence alignment\nx\tAC\ny\t\tAC\t12\n",
                 {{"x", "AC"}, {"y", "AC"}},
                 Kind::DNA}));

// A text that must be refused. An empty innermost message also selects the closing message of the
// chain, the one for a wrong header instead of the one for wrong data.
struct FailureCase {
    const char* what;
    const char* text;
    std::size_t line;      // where the read stopped, the chain's first message
    std::string innermost; // the message after it; none for a refused header
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class ClustalRefused : public ::testing::TestWithParam<FailureCase> {};

// The model starts with one row, so a read that fails after taking some rows would show if it had
// replaced or changed it.
TEST_P(ClustalRefused, SaysWhyAndWhereAndKeepsTheModel) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("in.aln", GetParam().text);
    Zent::ClustalModelSource source;
    Vorn::AlignModel model = ZentTest::modelOf({{"kept", "AC"}});
    cmn::OpContext context;
    EXPECT_FALSE(source.retrieve(path.c_str(), model, &context, nullptr));
    const FailureCase& c = GetParam();
    std::vector<std::string> chain{"Line " + std::to_string(c.line)};
    if (!c.innermost.empty())
        chain.push_back(c.innermost);
    // The std::string in the middle is needed: two plain literals cannot be joined with '+'.
    chain.push_back(
        (c.innermost.empty() ? "Incorrect file header" : "Failed to read Clustal data") +
        std::string(" for URL: ") + path);
    EXPECT_EQ(context.messages(), chain);
    EXPECT_EQ(contentOf(model), (Seqs{{"kept", "AC"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ClustalRefused,
    ::testing::Values(
        // A missing header is refused as the other readers with a header refuse it.
        FailureCase{"no header", "x ACGT\n", 1, ""}, FailureCase{"empty", "", 1, ""},
        FailureCase{"only a header", "CLUSTAL 2.1\n\n", 2, "No sequences after the Clustal header"},
        FailureCase{"a name of a later block only", "CLUSTAL\n\nx AC\ny AC\n\nx AC\nz AC\n", 7,
                    "Sequence 'z' is not in the first block"},
        FailureCase{"a name missing from a later block", "CLUSTAL\n\nx AC\ny AC\n\nx AC\n\n", 7,
                    "Sequence 'y' is missing from the block that ends here"},
        FailureCase{"a name missing from the last block", "CLUSTAL\n\nx AC\ny AC\n\nx AC\n", 6,
                    "Sequence 'y' is missing from the block that ends here"},
        FailureCase{"a name twice in a block", "CLUSTAL\n\nx AC\nx AC\n", 4,
                    "Sequence 'x' appears twice in one block"},
        FailureCase{"rows of a block of two lengths", "CLUSTAL\n\nx ACG\ny AC\n", 4,
                    "Sequence 'y' has 2 columns in a block where 'x' has 3"},
        FailureCase{"a digit among the residues", "CLUSTAL\n\nx AC1G\n", 3,
                    "Sequence 'x' holds '1', which is no residue"},
        FailureCase{"a control byte among the residues", "CLUSTAL\n\nx AC\x01G\n", 3,
                    "Sequence 'x' holds '\\x01', which is no residue"},
        FailureCase{"a word that is no count", "CLUSTAL\n\nx AC GT\n", 3,
                    "Invalid line in Clustal data: x AC GT"},
        FailureCase{"a name alone", "CLUSTAL\n\nx\n", 3, "Invalid line in Clustal data: x"},
        FailureCase{"an indented line that is no conservation line", "CLUSTAL\n\n  x AC\n", 3,
                    "Invalid line in Clustal data:   x AC"}));

TEST(ClustalWriter, WritesTheHeaderBlocksOfSixtyAndConservationLines) {
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.aln");
    // Both rows have 61 columns, so the second block holds just one. Column 60 sets C against a
    // gap and gets no mark; column 61 is W in both and gets a star.
    const std::string first = std::string(59, 'A') + "CW";
    const std::string second = std::string(59, 'A') + "-W";
    Vorn::AlignModel model = ZentTest::modelOf({{"a b", first}, {"long", second}}, Kind::Protein);
    Zent::ClustalModelSource source;
    cmn::OpContext context;
    ASSERT_TRUE(source.save(path.c_str(), model, &context));
    // Residues start at column 10: four for "long", the longest name, and six blanks. The
    // conservation line is indented by as much and keeps its trailing blank.
    const std::string pad(10, ' ');
    EXPECT_EQ(ZentTest::readFile(path),
              "CLUSTAL multiple sequence alignment\n\n\n"
              "a_b       " +
                  first.substr(0, 60) + "\nlong      " + second.substr(0, 60) + "\n" + pad +
                  std::string(59, '*') + " \n\na_b       W\nlong      W\n" + pad + "*\n");
    EXPECT_TRUE(context.messages().empty());
}

// The arguments after the rows are the first column, the number of columns and whether the rows
// are protein. The 'k' in the last row shows that a star ignores case.
TEST(ClustalWriter, ConservationMarksFollowTheGroups) {
    // Columns: all one letter; S T A (strong); C S A (weak only); a gap; K and W (none).
    const std::vector<std::vector<char>> rows = {
        {'K', 'S', 'C', 'A', 'K'}, {'K', 'T', 'S', '-', 'W'}, {'k', 'A', 'A', 'A', 'K'}};
    EXPECT_EQ(Zent::Clustal::ClustalWriter::conservation(rows, 0, 5, true), "*:.  ");
    // Nucleic acids have no groups.
    EXPECT_EQ(Zent::Clustal::ClustalWriter::conservation(rows, 0, 5, false), "*    ");
    // A start inside the rows gives the marks of columns 1 and 2 alone, the strong and the weak
    // group.
    EXPECT_EQ(Zent::Clustal::ClustalWriter::conservation(rows, 1, 2, true), ":.");
}

TEST(ClustalWriter, ConservationStarsOnlyColumnsOfOneLetterInEitherCase) {
    // Over more than sixteen columns, so that whole runs of sixteen and the rest are marked
    // alike. Bytes that differ only by the case bit but are no letters ('@' and '`', '[' and
    // '{', two bytes above 0x7f) stay unmarked, as do gaps and the other glyphs.
    const std::string columns[] = {"AAAaAa@`@[{[\xc1\xe1\xc1---GGCtTt", "CCCCCCCCCCCCCCCCCCCCCCCC",
                                   "???zZz...AAaNN-"};
    // Each three bytes of a part make one column, top row first: "GGC" puts G in rows 0 and 1 and
    // C in row 2, so that column stays blank. The parts give 8, 8 and 5 columns, 21 in all.
    std::vector<std::vector<char>> rows(3);
    for (const std::string& part : columns)
        for (std::size_t c = 0; c < part.size(); c += 3)
            for (std::size_t j = 0; j < 3; ++j)
                rows[j].push_back(part[c + j]);
    const std::string marks = "**     *" + std::string(8, '*') + " * * ";
    ASSERT_EQ(rows[0].size(), marks.size());
    // No column here falls into a protein group, so both kinds must give the same marks.
    for (bool protein : {false, true}) {
        EXPECT_EQ(Zent::Clustal::ClustalWriter::conservation(rows, 0, marks.size(), protein),
                  marks);
        // Starting at column 1 shifts the columns against the runs of sixteen; 18 of them make one
        // run and two left over.
        EXPECT_EQ(Zent::Clustal::ClustalWriter::conservation(rows, 1, 18, protein),
                  marks.substr(1, 18));
    }
}

// Blocks of every width around the sixteens and sixty-fours the marks are taken in, each
// column starred exactly when all its rows hold one letter in either case.
TEST(ClustalWriter, ConservationOfNucleicBlocksOfAnyWidthStarsTheColumnsOfOneLetter) {
    const std::size_t columns = 150;
    std::vector<std::vector<char>> rows(4, std::vector<char>(columns));
    for (std::size_t c = 0; c < columns; ++c)
        for (std::size_t j = 0; j < rows.size(); ++j)
            rows[j][c] = c % 5 == 0 ? "ACGT"[j] : c % 7 == 0 ? "aA-a"[j] : "gGgG"[j];
    // Derives the marks from the pattern above, one column at a time, and so does not depend on
    // how the writer groups columns.
    auto definition = [&](std::size_t start, std::size_t count) {
        std::string marks(count, ' ');
        for (std::size_t c = 0; c < count; ++c)
            if ((start + c) % 5 != 0 && (start + c) % 7 != 0)
                marks[c] = '*';
        return marks;
    };
    for (std::size_t count : {1u, 15u, 16u, 17u, 60u, 63u, 64u, 65u, 128u, 129u, 149u}) {
        // Each width is tried at the front and against the last column. A width of 65 starts at 0
        // and at 85, the latter not a multiple of sixteen.
        for (std::size_t start : {std::size_t(0), columns - count}) {
            EXPECT_EQ(Zent::Clustal::ClustalWriter::conservation(rows, start, count, false),
                      definition(start, count))
                << count << " from " << start;
        }
    }
}

// More rows than the writer lays out at once: their blocks are written in parts, as a few rows'
// are written whole.
TEST(ClustalWriter, ManyRowsAreWrittenInTheSameBlocks) {
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.aln");
    Seqs seqs;
    // Rows take A, C, G and T in turn, so no column holds one letter and the conservation lines
    // are all blanks.
    for (int i = 0; i < 20000; ++i)
        seqs.push_back({"s" + std::to_string(i), std::string(70, "ACGT"[i % 4])});
    Vorn::AlignModel model = ZentTest::modelOf(seqs);
    Zent::ClustalModelSource source;
    ASSERT_TRUE(source.save(path.c_str(), model, nullptr));
    std::string expected = "CLUSTAL multiple sequence alignment\n\n\n";
    // The longest name, such as "s19999", has six bytes, and six blanks follow it.
    const std::string pad(6 + 6, ' ');
    // The 70 columns make a block of 60 and one of 10, with a blank line written before the
    // second.
    for (std::size_t start : {0, 60}) {
        const std::size_t count = start == 0 ? 60 : 10;
        if (start > 0)
            expected += "\n";
        for (const ZentTest::Seq& seq : seqs)
            expected += seq.name + std::string(12 - seq.name.size(), ' ') +
                        seq.residues.substr(start, count) + "\n";
        expected += pad + std::string(count, ' ') + "\n";
    }
    EXPECT_EQ(ZentTest::readFile(path), expected);
}

// The 130 columns take three blocks, of 60, 60 and 10, which the reader has to join again. The
// second "x" must come back as "x.1" and the empty name as "unnamed", since a row in the file
// needs a name.
TEST(ClustalWriter, WhatItWritesReadsBackWithDuplicatesRenamed) {
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.clustal");
    const std::string row(130, 'C');
    Vorn::AlignModel model = ZentTest::modelOf({{"x", row}, {"x", row}, {"", row}});
    Zent::ClustalModelSource source;
    ASSERT_TRUE(source.save(path.c_str(), model, nullptr));
    Vorn::AlignModel back;
    ASSERT_TRUE(source.retrieve(path.c_str(), back, nullptr, nullptr));
    EXPECT_EQ(contentOf(back), (Seqs{{"x", row}, {"x.1", row}, {"unnamed", row}}));
    // The host model takes the suffix the file shows; an empty name stays empty.
    EXPECT_EQ(contentOf(model), (Seqs{{"x", row}, {"x.1", row}, {"", row}}));
}

TEST(ClustalSource, TellsItsFilesByExtensionOrHeader) {
    ZentTest::TempDir dir;
    Zent::ClustalModelSource source;
    // Nothing is written to these paths here, so the extension alone must decide. Case does not
    // matter, but the extension has to match whole: "alnx" is refused.
    for (const char* name : {"a.aln", "a.ALN", "a.clw", "a.clustal"})
        EXPECT_TRUE(source.handles(dir.file(name).c_str())) << name;
    for (const char* name : {"a.alnx", "a.clu", "a.txt"})
        EXPECT_FALSE(source.handles(dir.file(name).c_str())) << name;
    // With the extension ".txt" the header decides, and blank lines ahead of it are passed over.
    // The word MUSCLE alone is not enough, while "MUSCLE (3.8) multiple" is.
    EXPECT_TRUE(source.handles(dir.write("o.txt", "\n  \nCLUSTAL O(1.2.4)\n").c_str()));
    EXPECT_TRUE(source.handles(dir.write("m.txt", "MUSCLE (3.8) multiple\n").c_str()));
    EXPECT_FALSE(source.handles(dir.write("f.txt", ">x\nACGT\n").c_str()));
    EXPECT_FALSE(source.handles(dir.write("p.txt", "2 4\nx ACGT\n").c_str()));
    EXPECT_FALSE(source.handles(dir.write("n.txt", "MUSCLE\n").c_str()));
}

} // namespace
