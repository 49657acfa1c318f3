/*
 * Checks that an alignment saved as PHYLIP and read again keeps its names, residues and tree, as
 * far as the format can hold them. Test rows become an alignment, roundTrip saves it and reads the
 * file with a second model, and expectedBack works out what the cut and the change of case leave
 * of a row. The tree tests also set two strings of the PhyData, since the writer draws on both.
 */
#include "PhylipFixture.h"

#include "frame/PHYModelSource.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>

using namespace PhylipTest;

namespace {

// Writes the alignment with the PHYLIP source and reads the file back.
ReadResult roundTrip(boost::shared_ptr<Vorn::Alignment> alignment, std::string* text = nullptr) {
    ZentTest::TempDir dir;
    std::string path = dir.file("trip.phy");
    Vorn::AlignModel model;
    model.setAlignment(alignment);
    cmn::OpContext context;
    EXPECT_TRUE(Zent::PHYModelSource().save(path.c_str(), model, &context));
    EXPECT_TRUE(context.messages().empty());
    if (text)
        *text = ZentTest::readFile(path);
    return readPath(path);
}

// What reading gives back for a written row: the name cut to 10 characters without trailing
// blanks, the residues upper case.
Row expectedBack(const Row& written) {
    // The cut comes first, then the blanks: "Sequence-Two" becomes "Sequence-T", "trailing  "
    // becomes "trailing". For an empty or all-blank name the search gives npos, and npos + 1 wraps
    // to 0, so erase clears the name.
    std::string name = written.name.substr(0, 10);
    name.erase(name.find_last_not_of(' ') + 1);
    std::string residues = written.residues;
    std::transform(residues.begin(), residues.end(), residues.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return {name, residues};
}

// For rows without a tree: besides the rows, it checks that reading does not invent a tree.
void expectSameBack(const std::vector<Row>& rows, bool nucleic) {
    ReadResult result = roundTrip(makeAlignment(rows, nucleic));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    std::vector<Row> expected;
    for (const Row& row : rows)
        expected.push_back(expectedBack(row));
    EXPECT_EQ(rowsOf(*result.alignment), expected);
    EXPECT_FALSE(result.alignment->getPhyData()->isSet());
}

TEST(RoundTrip, NamesAndResiduesComeBack) {
    // Leading blanks belong to the name and must survive, as in "  lead in"; an empty name and a
    // row of gaps alone are kept as well.
    expectSameBack({{"Alpha", "ACGTACGTAC"},
                    {"Sequence-Two", "acgt-cgtac"},
                    {"  lead in", "ACGTNNNN--"},
                    {"trailing  ", "TTTTTTTTTT"},
                    {"", "GGGGGGGGGG"},
                    {"Exactly10!", "----------"}},
                   true);
}

TEST(RoundTrip, LineLengthsAroundFifty) {
    for (std::size_t length : {1u, 49u, 50u, 51u, 100u, 120u, 255u, 256u, 1000u}) {
        std::string a(length, 'A'), c(length, 'C');
        // G at every third place (GAAGAA...) makes misplaced lines show: index 50 is no multiple
        // of 3, so a second run of 50 starts with A and cannot pass for the first.
        for (std::size_t i = 0; i < length; i += 3)
            a[i] = 'G';
        SCOPED_TRACE(length);
        expectSameBack({{"Alpha", a}, {"Beta", c}, {"Gamma", a}}, true);
    }
}

TEST(RoundTrip, RandomProteinAlignment) {
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937 random(20240611);
    const std::string letters = "ACDEFGHIKLMNPQRSTVWY-acdefghiklmnpqrstvwy";
    std::vector<Row> rows;
    for (int i = 0; i < 37; ++i) {
        std::string residues(1234, 'A');
        for (char& c : residues)
            c = letters[random() % letters.size()];
        // Cut to ten characters the names still differ: "Protein0xyz" gives "Protein0xy",
        // "Protein36xyz" gives "Protein36x".
        rows.push_back({"Protein" + std::to_string(i) + "xyz", residues});
    }
    expectSameBack(rows, false);
    ReadResult result = roundTrip(makeAlignment(rows, false));
    EXPECT_EQ(result.alignment->getSequenceClass(), Vorn::ProteinClass);
}

TEST(RoundTrip, TreeWithTranslationTable) {
    auto alignment =
        makeAlignment({{"Alpha", "ACGTACGT"}, {"Beta", "ACGTACGA"}, {"Gamma", "ACGTACGC"}});
    alignment->getPhyData()->setNewickTreeString("((Alpha:0.1,Beta:0.2):0.3,Gamma:0.4);");
    alignment->getPhyData()->setTreeString(
        "tree PAUP_1 = [&U] ((1:0.1,2:0.2):0.3,3:0.4);\nTRANSLATE\n\t\t1 Alpha,\n\t\t2 Beta,\n"
        "\t\t3 Gamma;\nEND;");
    std::string text;
    ReadResult result = roundTrip(alignment, &text);
    // The tree line comes from the Newick string and the table from the tree string, from
    // TRANSLATE to the semicolon; the "tree PAUP_1" line and END; are left out. Names fill ten
    // columns plus one blank.
    EXPECT_EQ(text,
              "((Alpha:0.1,Beta:0.2):0.3,Gamma:0.4);\nTRANSLATE\n\t\t1 Alpha,\n\t\t2 Beta,\n"
              "\t\t3 Gamma;\n3 8\nAlpha      ACGTACGT\nBeta       ACGTACGA\nGamma      ACGTACGC\n");
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    auto phyData = result.alignment->getPhyData();
    // The table is in neither string; what remains of it is the sequence indices.
    EXPECT_EQ(phyData->getTreeString(), "((Alpha:0.1,Beta:0.2):0.3,Gamma:0.4);\n");
    EXPECT_EQ(phyData->getNewickTreeString(), "((Alpha:0.1,Beta:0.2):0.3,Gamma:0.4);\n");
    EXPECT_EQ(phyData->getSelSeqInd(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(rowsOf(*result.alignment)[1], (Row{"Beta", "ACGTACGA"}));
}

// Without a table the header follows the Newick line, or an empty line when the Newick text
// already ended with a line end.
TEST(RoundTrip, TreeWithoutTranslationTable) {
    for (std::string newick : {"(Alpha:0.1,Beta:0.2);", "(Alpha:0.1,Beta:0.2);\n"}) {
        auto alignment = makeAlignment({{"Alpha", "ACGT"}, {"Beta", "ACGA"}});
        alignment->getPhyData()->setNewickTreeString(newick);
        alignment->getPhyData()->setTreeString(newick);
        ReadResult result = roundTrip(alignment);
        ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
        EXPECT_EQ(result.alignment->getPhyData()->getNewickTreeString(), "(Alpha:0.1,Beta:0.2);\n");
        EXPECT_TRUE(result.alignment->getPhyData()->getSelSeqInd().empty());
        EXPECT_EQ(rowsOf(*result.alignment),
                  (std::vector<Row>{{"Alpha", "ACGT"}, {"Beta", "ACGA"}}));
    }
}

// Written, read and written again: the same bytes.
TEST(RoundTrip, WrittenTwiceTheSame) {
    ZentTest::TempDir dir;
    auto alignment =
        makeAlignment({{"Alpha", std::string(120, 'A')}, {"Beta", std::string(120, 'C')}});
    // The text ends with a line end because reading gives it back that way; without it the first
    // file would lack the empty line that the second has, and the bytes would differ.
    alignment->getPhyData()->setNewickTreeString("(Alpha:0.1,Beta:0.2);\n");
    alignment->getPhyData()->setTreeString("(Alpha:0.1,Beta:0.2);\n");
    Zent::PHYModelSource source;
    Vorn::AlignModel first;
    first.setAlignment(alignment);
    std::string one = dir.file("one.phy"), two = dir.file("two.phy");
    ASSERT_TRUE(source.save(one.c_str(), first, nullptr));
    Vorn::AlignModel second;
    ASSERT_TRUE(source.retrieve(one.c_str(), second, nullptr, nullptr));
    ASSERT_TRUE(source.save(two.c_str(), second, nullptr));
    EXPECT_EQ(ZentTest::readFile(one), ZentTest::readFile(two));
}

} // namespace
