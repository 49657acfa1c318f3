// Stockholm trees: the first "#=GF NH" tree read as the alignment's tree, its leaves selecting
// the sequences they name, and the model's trees written back as TN and NH lines, to Stockholm
// and on to the NEXUS and PHYLIP writers.

#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"
#include "frame/StockholmModelSource.h"

#include "support/Alignments.h"
#include "support/TempDir.h"

#include "VornCommon/OpContext.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

namespace {

using ZentTest::contentOf;
using ZentTest::Seqs;

std::string fixture(const char* name) {
    return ZentTest::sourceDir() + "/tests/stockholm/data/" + name;
}

Vorn::AlignModel readStockholm(const std::string& path) {
    Zent::StockholmModelSource source;
    Vorn::AlignModel model;
    cmn::OpContext context;
    EXPECT_TRUE(source.retrieve(path.c_str(), model, &context, nullptr)) << path;
    EXPECT_TRUE(context.messages().empty()) << context.messages().front();
    return model;
}

// The model saved by the Stockholm source into dir, at the path given back.
std::string savedStockholm(Vorn::AlignModel& model, const ZentTest::TempDir& dir) {
    const std::string path = dir.file("out.sto");
    Zent::StockholmModelSource source;
    EXPECT_TRUE(source.save(path.c_str(), model, nullptr));
    return path;
}

const Vorn::PhyData& phyDataOf(const Vorn::AlignModel& model) {
    return *model.getAlignment()->getPhyData();
}

// The fixture's first tree as the model keeps it: a TREE command, its leaves NEXUS words.
const std::string firstTree = "TREE 'best tree' = (('zent_alpha/1-8':0.1,'zent_beta':0.2)0.95:0.05,"
                              "'zent_gamma':0.3);";

TEST(StockholmTreeRead, KeepsTheFirstTreeNamedAndSelectsItsLeaves) {
    Vorn::AlignModel model = readStockholm(fixture("trees.sto"));
    EXPECT_EQ(contentOf(model), (Seqs{{"zent_alpha/1-8", "MKV-LAGE"},
                                      {"zent_beta", "MKVQLAGD"},
                                      {"zent_gamma", "MK-QLSGD"}}));
    EXPECT_EQ(phyDataOf(model).getTreeString(), firstTree);
    EXPECT_EQ(phyDataOf(model).getSelSeqInd(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(phyDataOf(model).getNewickTreeString(), "");
}

struct TreeCase {
    const char* what;
    const char* markup; // the lines ahead of the rows "a ACGT", "b AC-T" and "ab AGGT"
    std::string tree;   // the tree text kept; empty for none
    std::vector<std::int32_t> selected;
};

void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << c.what;
}

class StockholmTreeMarkup : public ::testing::TestWithParam<TreeCase> {};

TEST_P(StockholmTreeMarkup, KeepsWhatTheReadersOfTreesKeep) {
    ZentTest::TempDir dir;
    const std::string path =
        dir.write("in.sto", std::string("# STOCKHOLM 1.0\n") + GetParam().markup +
                                "a ACGT\nb AC-T\nab AGGT\n//\n");
    Vorn::AlignModel model = readStockholm(path);
    EXPECT_EQ(phyDataOf(model).getTreeString(), GetParam().tree);
    EXPECT_EQ(phyDataOf(model).getSelSeqInd(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, StockholmTreeMarkup,
    ::testing::Values(
        // Without a name the Newick text stays bare, as the PHYLIP reader keeps its tree.
        TreeCase{"unnamed, over three lines",
                 "#=GF NH (a:1,\n#=GF NH b:2\n#=GF NH ,ab:3);\n",
                 "(a:1,b:2,ab:3);",
                 {0, 0, 1, 2}},
        // The lines of one tree follow each other: the first other line ends it.
        TreeCase{"ended by another line without ';'",
                 "#=GF NH (a,b,ab)\n#=GF ID x\n#=GF NH (b,a);\n",
                 "(a,b,ab);",
                 {0, 0, 1, 2}},
        TreeCase{"a name after the first tree names no tree",
                 "#=GF NH (a,b,ab);\n#=GF TN late\n#=GF NH (b,a);\n",
                 "(a,b,ab);",
                 {0, 0, 1, 2}},
        TreeCase{"the last name before the tree",
                 "#=GF TN one\n#=GF TN two words\n#=GF NH (a,ab);\n",
                 "TREE 'two words' = (a,ab);",
                 {0, 0, 2}},
        // A quoted leaf is read as Newick quotes it; '_' names itself.
        TreeCase{"quoted and underscored leaves",
                 "#=GF NH ('a','it''s',b_c);\n",
                 "(a,'it''s','b_c');",
                 {0, 1}},
        // As a NEXUS tree without TRANSLATE: each sequence is selected once for every leaf
        // that begins with its name, and leaves that name none are passed over.
        TreeCase{"a leaf the file does not hold", "#=GF NH (b,zz);\n", "(b,zz);", {1}},
        TreeCase{"no leaf the file holds", "#=GF NH (x,y);\n", "", {}},
        TreeCase{"an NH line without text", "#=GF NH\n", "", {}},
        TreeCase{"other tags that begin alike", "#=GF NHX (a,b);\n#=GFNH (a,b);\n", "", {}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(StockholmTreeWrite, RoundTripKeepsTheTreeAsPfamWritesIt) {
    Vorn::AlignModel model = readStockholm(fixture("trees.sto"));
    ZentTest::TempDir dir;
    const std::string path = savedStockholm(model, dir);
    EXPECT_EQ(ZentTest::readFile(path),
              "# STOCKHOLM 1.0\n"
              "#=GF TN best tree\n"
              "#=GF NH ((zent_alpha/1-8:0.1,zent_beta:0.2)0.95:0.05,zent_gamma:0.3);\n"
              "\n"
              "zent_alpha/1-8 MKV-LAGE\n"
              "zent_beta      MKVQLAGD\n"
              "zent_gamma     MK-QLSGD\n"
              "//\n");
    Vorn::AlignModel back = readStockholm(path);
    EXPECT_EQ(phyDataOf(back).getTreeString(), firstTree);
    EXPECT_EQ(phyDataOf(back).getSelSeqInd(), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(StockholmTreeWrite, NexusAndPhylipWritersCarryTheTree) {
    Vorn::AlignModel model = readStockholm(fixture("trees.sto"));
    ZentTest::TempDir dir;
    const std::string nexus = dir.file("out.nex"), phylip = dir.file("out.phy");
    Zent::NexusModelSource nexusSource;
    ASSERT_TRUE(nexusSource.save(nexus.c_str(), model, nullptr));
    const std::string nexusText = ZentTest::readFile(nexus);
    EXPECT_NE(nexusText.find("MATRIX\n'zent_alpha/1-8' MKV-LAGE\n'zent_beta' MKVQLAGD\n"),
              std::string::npos)
        << nexusText;
    EXPECT_NE(nexusText.find("END;\nBEGIN TREES;\n" + firstTree + "\nEND;\n"), std::string::npos)
        << nexusText;
    Zent::PHYModelSource phylipSource;
    ASSERT_TRUE(phylipSource.save(phylip.c_str(), model, nullptr));
    const std::string phylipText = ZentTest::readFile(phylip);
    EXPECT_EQ(phylipText.substr(0, phylipText.find("\n3 8\n")),
              "(('zent_alpha/1-8':0.1,'zent_beta':0.2)0.95:0.05,'zent_gamma':0.3);")
        << phylipText;
}

// A NEXUS tree names the sequences by its table; Stockholm names them in the leaves, as the
// rows show them, quoted where Newick would read the name apart.
TEST(StockholmTreeWrite, LeavesNameTheRowsAsWritten) {
    ZentTest::TempDir dir;
    const std::string source = dir.write("in.nex", "#NEXUS\n"
                                                   "BEGIN DATA;\n"
                                                   "DIMENSIONS NTAX=3 NCHAR=4;\n"
                                                   "FORMAT DATATYPE=DNA;\n"
                                                   "MATRIX\n"
                                                   "'a b' ACGT\n"
                                                   "'c:d' AC-T\n"
                                                   "e AGGT\n"
                                                   ";\n"
                                                   "END;\n"
                                                   "BEGIN TREES;\n"
                                                   "TRANSLATE 1 'a b', 2 'c:d', 3 e;\n"
                                                   "TREE first = ((1,2),3);\n"
                                                   "TREE second = (3,(2,1));\n"
                                                   "END;\n");
    Zent::NexusModelSource nexus;
    Vorn::AlignModel model;
    ASSERT_TRUE(nexus.retrieve(source.c_str(), model, nullptr, nullptr));
    const std::string path = savedStockholm(model, dir);
    EXPECT_EQ(ZentTest::readFile(path), "# STOCKHOLM 1.0\n"
                                        "#=GF TN first\n"
                                        "#=GF NH ((a_b,'c:d'),e);\n"
                                        "#=GF TN second\n"
                                        "#=GF NH (e,('c:d',a_b));\n"
                                        "\n"
                                        "a_b ACGT\n"
                                        "c:d AC-T\n"
                                        "e   AGGT\n"
                                        "//\n");
    Vorn::AlignModel back = readStockholm(path);
    EXPECT_EQ(phyDataOf(back).getTreeString(), "TREE first = (('a_b','c:d'),e);");
    EXPECT_EQ(phyDataOf(back).getSelSeqInd(), (std::vector<std::int32_t>{0, 1, 2}));
}

// A tree over several lines (as the PHYLIP reader keeps one) goes on NH lines of its own: the
// white space Newick reads past left out, a line end in a quoted label a blank.
TEST(StockholmTreeWrite, TreeTextOverLinesStaysInItsMarkup) {
    Vorn::AlignModel model = ZentTest::modelOf({{"a", "ACGT"}, {"b", "AC-T"}, {"c d", "AGGT"}});
    model.getAlignment()->getPhyData()->setTreeString("( (a:0.1,\n b:0.2) ,\r\n'c d', 'x\ny');\n");
    ZentTest::TempDir dir;
    const std::string path = savedStockholm(model, dir);
    EXPECT_EQ(ZentTest::readFile(path), "# STOCKHOLM 1.0\n"
                                        "#=GF NH ((a:0.1,b:0.2),c_d,'x y');\n"
                                        "\n"
                                        "a   ACGT\n"
                                        "b   AC-T\n"
                                        "c_d AGGT\n"
                                        "//\n");
}

// Each NH line holds at most 80 bytes of the tree, broken after a ',' or ')', so that readers
// that join the lines with a blank and those that join them without one read the same tree; a
// label longer than a line stays whole.
TEST(StockholmTreeWrite, LongTreesGoOverLinesThatJoinToTheSameTree) {
    Seqs seqs;
    std::string newick = "(";
    for (int i = 0; i < 40; ++i) {
        seqs.push_back({"leaf" + std::to_string(100 + i), "ACGT"});
        newick += seqs.back().name + ":0.125" + (i == 20 ? ")," : ",") + (i == 19 ? "(" : "");
    }
    seqs.push_back({std::string(100, 'x'), "ACGT"});
    newick += seqs.back().name + ");";
    Vorn::AlignModel model = ZentTest::modelOf(seqs);
    model.getAlignment()->getPhyData()->setTreeString(newick);
    ZentTest::TempDir dir;
    const std::string path = savedStockholm(model, dir);
    const std::string text = ZentTest::readFile(path);
    std::string joined;
    std::size_t lines = 0;
    for (std::size_t at = text.find("#=GF NH "); at != std::string::npos;
         at = text.find("#=GF NH ", at + 1)) {
        std::string piece = text.substr(at + 8, text.find('\n', at) - at - 8);
        ++lines;
        if (piece.size() > 80)
            EXPECT_EQ(piece.substr(0, 101), std::string(100, 'x') + ")");
        else
            EXPECT_TRUE(piece.back() == ',' || piece.back() == ')' || piece.back() == ';') << piece;
        joined += piece;
    }
    EXPECT_GT(lines, 5u);
    EXPECT_EQ(joined, newick);
    Vorn::AlignModel back = readStockholm(path);
    EXPECT_EQ(phyDataOf(back).getTreeString(), newick);
    EXPECT_EQ(phyDataOf(back).getSelSeqInd().size(), seqs.size());
}

} // namespace
