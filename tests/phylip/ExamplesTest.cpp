// The bundled examples: woodland.phy is made-up DNA, laid out interleaved by hand;
// woodland-tree.phy is what our writer makes of the same sequences with a tree and its
// translation table.
#include "PhylipFixture.h"

#include "frame/PHYModelSource.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace PhylipTest;

namespace {

// Expected rows of both example files, in file order; the selection indices below count in this
// order.
const std::vector<Row> woodland = {
    {"Alder", "GCTAAAGAAGATTACATAACATACACGTCAGCACTAAACTTGTGGGCCCAGTGTGAATCGCTTT"},
    {"Birch", "GCTAAAGACAATTACACAACAAACACGGCAGCACGATACTTGTTAGCCCAGTGTGAATCGCTTA"},
    {"Cedar", "GCTAAAGACACTTACATTAC---CACGTCCGCACGTAACTTGTTGTCCCATGGTGAATCGCTTA"},
    {"Dogwood", "CCTAAATACAATTTCATAACATACACGTCAGCAGGAAACTCGTTGGCCCATAGGGAATCGCTCA"},
    {"Elm", "GCTAAAGACCATTACATAAAATACACTTCAGCGCGAAACATGTAGGTCCAGTGTGAATCG----"},
};
// Kept without a line end; the reader hands the tree back with one, hence the added "\n" in the
// comparison below.
const std::string newick =
    "((Alder:0.12,Birch:0.08):0.05,(Cedar:0.21,(Dogwood:0.10,Elm:0.11):0.04):0.03);";

std::string example(const char* name) {
    return ZentTest::sourceDir() + "/examples/" + name;
}

TEST(Examples, PlainInterleaved) {
    ReadResult result = readPath(example("woodland.phy"));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_EQ(rowsOf(*result.alignment), woodland);
    EXPECT_TRUE(result.alignment->getSequence(0)->isDNA());
    // A file without a tree must leave the tree data unset, not set to an empty tree.
    EXPECT_FALSE(result.alignment->getPhyData()->isSet());
}

TEST(Examples, TreeWithTranslationTable) {
    ReadResult result = readPath(example("woodland-tree.phy"));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_EQ(rowsOf(*result.alignment), woodland);
    auto phyData = result.alignment->getPhyData();
    EXPECT_EQ(phyData->getNewickTreeString(), newick + "\n");
    // The table names all five sequences, so each row is selected, counted from 0 while the table
    // counts from 1.
    EXPECT_EQ(phyData->getSelSeqInd(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

// Builds the model by hand and compares the saved file with the bundled one byte for byte. A
// change to the writer's layout therefore needs the example file changed with it.
TEST(Examples, TreeExampleIsWhatTheWriterMakes) {
    auto alignment = makeAlignment(woodland);
    alignment->getPhyData()->setNewickTreeString(newick);
    alignment->getPhyData()->setTreeString(
        "TRANSLATE\n\t\t1 Alder,\n\t\t2 Birch,\n\t\t3 Cedar,\n\t\t4 Dogwood,\n\t\t5 Elm;");
    ZentTest::TempDir dir;
    // This overload of save takes no path: the file goes to the model's location.
    Vorn::AlignModel model(dir.file("woodland-tree.phy"));
    model.setAlignment(alignment);
    ASSERT_TRUE(Zent::PHYModelSource().save(model, nullptr));
    EXPECT_EQ(ZentTest::readFile(model.location), ZentTest::readFile(example("woodland-tree.phy")));
}

} // namespace
