/*
 * Checks the relaxed PHYLIP source in both directions against files kept in a fresh temporary
 * directory. Reading tests write a text, retrieve it into an alignment model and compare names,
 * residues and the messages gathered in the operation context. Writing tests save a model and
 * compare the file byte for byte, and one test joins the two by reading back what was saved. The
 * last test covers how the source presents itself when a format is chosen for a path.
 */
#include "relaxed/RelaxedPhylip.h"

#include "ModelHelpers.h"
#include "support/TempDir.h"

#include "VornCommon/OpContext.h"

#include <gtest/gtest.h>

namespace {

using ZentTest::NamedRow;
using Strings = std::vector<std::string>;

struct Layout {
    const char* what;
    const char* text;
};

// A new source and model on each call keep one read from affecting the next. The model's content
// is returned even when the read fails, so a caller can check that a refused file left no rows
// behind; success is reported only through ok, which may be null.
std::vector<NamedRow> readRelaxed(const std::string& path, cmn::OpContext& context,
                                  bool* ok = nullptr) {
    Alnconv::RelaxedPhylipSource source;
    Vorn::AlignModel model(path);
    bool read = source.retrieve(path.c_str(), model, &context, nullptr);
    if (ok)
        *ok = read;
    return ZentTest::contentOf(model);
}

TEST(RelaxedPhylipReader, ReadsSequentialAndInterleavedLayouts) {
    // Every text holds the same three rows of 12 columns, so one expected value serves them all.
    // In the wrapped layout, for example, "ACGTAC" on the name's line and "GTACGT" on the next
    // join to the 12 residues of Alpha_long_name, while Gamma.3 stands alone on its line and has
    // its residues below.
    const Layout layouts[] = {
        {"one line each", "3 12\nAlpha_long_name ACGTACGTACGT\nB ACGT-CGTACGT\n"
                          "Gamma.3\tACGTACGTAC?T\n"},
        {"sequential, wrapped", " 3  12 \nAlpha_long_name ACGTAC\nGTACGT\nB ACGT-C\n"
                                "GTACGT\nGamma.3\nACGTACGTAC?T\n"},
        {"interleaved", "3 12\nAlpha_long_name ACGTAC\nB ACGT-C\nGamma.3 ACGTAC\n\n"
                        "GTACGT\nGTACGT\nGTAC?T\n"},
        {"interleaved, no empty lines, grouped",
         "3 12\r\nAlpha_long_name ACG TAC\r\nB  ACGT-C\r\nGamma.3 AC GTAC\r\n"
         "GTA CGT\r\n GTACGT\r\nGTAC?T\r\n"},
        {"interleaved, blank separator lines", "3 12\nAlpha_long_name ACGTAC\nB ACGT-C\n"
                                               "Gamma.3 ACGTAC\n \t\nGTACGT\nGTACGT\nGTAC?T\n"},
        {"no final line end", "3 12\nAlpha_long_name ACGTACGTACGT\nB ACGT-CGTACGT\n"
                              "Gamma.3 ACGTACGTAC?T"},
    };
    ZentTest::TempDir dir;
    for (const Layout& layout : layouts) {
        // The context collects messages, so each layout needs its own for the check that it stayed
        // empty.
        cmn::OpContext context;
        bool ok = false;
        std::vector<NamedRow> rows = readRelaxed(dir.write("in.phy", layout.text), context, &ok);
        EXPECT_TRUE(ok) << layout.what;
        EXPECT_EQ(rows, (std::vector<NamedRow>{{"Alpha_long_name", "ACGTACGTACGT"},
                                               {"B", "ACGT-CGTACGT"},
                                               {"Gamma.3", "ACGTACGTAC?T"}}))
            << layout.what;
        EXPECT_TRUE(context.messages().empty()) << layout.what;
    }
}

TEST(RelaxedPhylipReader, KeepsResiduesAsTheyStandAndGuessesTheKind) {
    ZentTest::TempDir dir;
    Alnconv::RelaxedPhylipSource source;
    Vorn::AlignModel model("x");
    // Lower case, 'U' and '.' have to survive unchanged, and the read has to work with no context
    // to report to.
    ASSERT_TRUE(source.retrieve(dir.write("in.phy", "2 4\na acgu\nb AC.U\n").c_str(), model,
                                nullptr, nullptr));
    EXPECT_EQ(ZentTest::contentOf(model), (std::vector<NamedRow>{{"a", "acgu"}, {"b", "AC.U"}}));
    EXPECT_TRUE(model.getAlignment()->getSequence(1)->isRNA());
    // The same model is used again on purpose: sequence 0 is then the protein, which holds only if
    // the second read replaces the earlier rows instead of adding to them. The extra "I" after the
    // two header numbers is accepted.
    ASSERT_TRUE(source.retrieve(dir.write("in.phy", "1 3 I\nprotein_one MKL\n").c_str(), model,
                                nullptr, nullptr));
    EXPECT_TRUE(model.getAlignment()->getSequence(0)->isProtein());
    EXPECT_EQ(model.getAlignment()->getSequenceClass(), Vorn::ProteinClass);
}

struct FailureCase {
    const char* text;
    // Where the reading stopped: the first message.
    std::size_t line;
    const char* problem;
};

TEST(RelaxedPhylipReader, RefusesBrokenFilesNamingTheFault) {
    const FailureCase cases[] = {
        {"", 1, "Couldn't read header of relaxed PHYLIP file (expecting two integers)"},
        {"2\na AC\nb AC\n", 1,
         "Couldn't read header of relaxed PHYLIP file (expecting two integers)"},
        {"2,2\na AC\nb AC\n", 1,
         "Couldn't read header of relaxed PHYLIP file (expecting two integers)"},
        {"2 99999999999999999999\na AC\n", 1,
         "Couldn't read header of relaxed PHYLIP file (expecting two integers)"},
        {"0 2\n", 1, "Number of sequences in header is not positive"},
        {"-1 2\n", 1, "Number of sequences in header is not positive"},
        {"2 0\na\nb\n", 1, "Sequence length in header is not positive"},
        {"2000000000 2000000000\na AC\n", 1,
         "Header asks for 2000000000 sequences of 2000000000 residues, more than the file holds"},
        // As many residues as the file has bytes, but no room for the names and line ends:
        // the rows would cost far more than the file before any was read.
        {"16 1\nAAAAAAAAAAAAAAAAAAAAAAAAAAA", 1,
         "Header asks for 16 sequences of 1 residues, more than the file holds"},
        {"3 4\na ACGT\nb ACGT\n", 3, "unexpected end of file: sequence 3 of 3 is missing"},
        {"2 8\na ACGT\nb ACGT\nACGT\n", 4, "unexpected end of file: 'b' has 4 of 8 residues"},
        {"2 4\na ACGT\nb ACGTA\n", 3, "'b' has more than the 4 residues of the header"},
        {"2 4\na ACGT\nb ACGT\nc ACGT\n", 4, "text after the last sequence"},
        // Read as interleaved, where it gets further: the second block overfills 'b'.
        {"2 8\na ACGT\nb ACGT\n\nACGT\nACGTA\n", 6,
         "'b' has more than the 8 residues of the header"},
        {"2 8\na ACGTACGT\nb ACGT\n", 3, "unexpected end of file: 'b' has 4 of 8 residues"},
    };
    ZentTest::TempDir dir;
    for (const FailureCase& failure : cases) {
        std::string path = dir.write("in.phy", failure.text);
        cmn::OpContext context;
        // Starts as the opposite of what is expected, so the check below cannot pass on a value
        // that was never set.
        bool ok = true;
        EXPECT_TRUE(readRelaxed(path, context, &ok).empty()) << failure.text;
        EXPECT_FALSE(ok) << failure.text;
        // The whole list is compared, so an additional message or another order fails too: the
        // line, then the problem, then the path.
        EXPECT_EQ(context.messages(),
                  (Strings{"Line " + std::to_string(failure.line), failure.problem,
                           "Failed to read relaxed PHYLIP data for URL: " + path}))
            << failure.text;
    }
}

TEST(RelaxedPhylipWriter, PadsNamesToTheLongestAndWrites60ResiduesPerLine) {
    // 130 residues make blocks of 60, 60 and 10. The two marked residues sit on either side of the
    // first cut, '-' in the last column of block one and 'T' in the first column of block two, so
    // a cut misplaced by one shows.
    std::string first(130, 'A');
    std::string second(130, 'C');
    first[59] = '-';
    second[60] = 'T';
    Vorn::AlignModel model = ZentTest::modelOf({{"Alpha_long_name", first}, {"b c", second}});
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.phy");
    Alnconv::RelaxedPhylipSource source;
    cmn::OpContext context;
    ASSERT_TRUE(source.save(path.c_str(), model, &context));
    EXPECT_TRUE(context.messages().empty());
    // The longest name has 15 characters, so residues start in column 17 and "b_c" is followed by
    // 13 blanks. Names appear in the first block only, and an empty line separates the blocks.
    EXPECT_EQ(ZentTest::readFile(path), "2 130\n"
                                        "Alpha_long_name " +
                                            first.substr(0, 60) +
                                            "\n"
                                            "b_c             " +
                                            second.substr(0, 60) + "\n\n" + first.substr(60, 60) +
                                            "\n" + second.substr(60, 60) + "\n\n" +
                                            first.substr(120) + "\n" + second.substr(120) + "\n");
}

TEST(RelaxedPhylipWriter, ShortRowsAndOddNames) {
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.phy");
    Alnconv::RelaxedPhylipSource source;
    // An empty name becomes "unnamed" and the tab becomes '_'. The padding is measured on the
    // names as written, 7 characters here, and the shorter row is filled with '-' up to the 4
    // columns of the longer.
    Vorn::AlignModel model = ZentTest::modelOf({{"", "ACGT"}, {"x\ty", "AC"}});
    ASSERT_TRUE(source.save(path.c_str(), model, nullptr));
    EXPECT_EQ(ZentTest::readFile(path), "2 4\nunnamed ACGT\nx_y     AC--\n");
    // Written from the host's storage: an empty sequence pointer leaves nothing to write.
    model.getAlignment()->appendSequence(boost::shared_ptr<Vorn::Sequence>(), true);
    cmn::OpContext context;
    EXPECT_FALSE(source.save(path.c_str(), model, &context));
    EXPECT_EQ(context.messages(), Strings{"Failed to get alignment data"});
}

TEST(RelaxedPhylipWriter, WhatItWritesReadsBack) {
    std::vector<NamedRow> rows;
    for (int i = 0; i < 7; ++i) {
        std::string row;
        // 181 columns fill three blocks of 60 and leave a last block of a single residue. Each row
        // starts one step further in the pattern, so neighbouring rows differ in every column and
        // swapped lines would be noticed.
        for (int j = 0; j < 181; ++j)
            row += "ACGT-"[(i + j) % 5];
        rows.push_back({"sequence_number_" + std::to_string(i), row});
    }
    Vorn::AlignModel model = ZentTest::modelOf(rows);
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.phy");
    Alnconv::RelaxedPhylipSource source;
    ASSERT_TRUE(source.save(path.c_str(), model, nullptr));
    cmn::OpContext context;
    EXPECT_EQ(readRelaxed(path, context), rows);
    EXPECT_TRUE(context.messages().empty());
}

TEST(RelaxedPhylipSource, IsChosenOnlyByName) {
    ZentTest::TempDir dir;
    Alnconv::RelaxedPhylipSource source;
    // The content is well formed and the name ends in .phy, yet every query by path declines it;
    // the format is found only through its entry in the supported list.
    const std::string path = dir.write("a.phy", "1 2\nx AC\n");
    EXPECT_FALSE(source.handles(path.c_str()));
    EXPECT_FALSE(source.matchesExtension(path.c_str()));
    EXPECT_STREQ(source.getType(path.c_str()), "");
    EXPECT_EQ(source.getSupportedFormats(),
              (Vorn::FormatList{{"PHYLIP-RELAXED", "Relaxed PHYLIP File Format"}}));
}

} // namespace
