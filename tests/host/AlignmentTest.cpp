#include "VornSeq/Alignment.h"

#include <gtest/gtest.h>

namespace {

boost::shared_ptr<Vorn::Sequence> protein(const char* name, const std::string& residues) {
    auto sequence = Vorn::AASequence::create();
    sequence->setName(name);
    sequence->appendData(residues.data(), static_cast<unsigned>(residues.size()));
    return sequence;
}

TEST(Alignment, AlignPadsRowsWithGapsAndKeepsBytes) {
    auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    alignment->appendSequence(protein("a", "AC.*x"), true);
    alignment->appendSequence(protein("b", "A"), true);
    std::vector<std::vector<char>> rows;
    ASSERT_TRUE(alignment->align(rows, false));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::string(rows[0].begin(), rows[0].end()), "AC.*x");
    EXPECT_EQ(std::string(rows[1].begin(), rows[1].end()), "A----");
    EXPECT_EQ(alignment->getDimension(), 2u);
    EXPECT_EQ(alignment->getLength(), 5u);
}

TEST(Alignment, AppendDataTakesExactlyCountBytes) {
    auto sequence = Vorn::AASequence::create();
    const char bytes[] = {'A', '\0', 'C', 'D'};
    sequence->appendData(bytes, 3);
    EXPECT_EQ(sequence->getData(), std::string("A\0C", 3));
}

TEST(Alignment, FailureHooksAndPhyData) {
    auto alignment = Vorn::Alignment::create(Vorn::NucleicAcidClass, 0);
    ASSERT_TRUE(alignment->getPhyData());
    EXPECT_FALSE(alignment->getPhyData()->isSet());
    alignment->setAlignFails(true);
    std::vector<std::vector<char>> rows;
    EXPECT_FALSE(alignment->align(rows, false));
    alignment->dropPhyData();
    EXPECT_FALSE(alignment->getPhyData());
}

TEST(Alignment, GetSequenceOutOfRangeIsEmpty) {
    auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    alignment->appendSequence(protein("a", "A"), true);
    boost::shared_ptr<Vorn::Sequence> out;
    EXPECT_TRUE(alignment->getSequence(out, 0));
    EXPECT_EQ(out->getName(), "a");
    EXPECT_FALSE(alignment->getSequence(out, 1));
    EXPECT_FALSE(out);
    EXPECT_FALSE(alignment->getSequence(7));
}

TEST(Sequence, KindQueries) {
    auto dna = Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
    dna->setRNA(false, true);
    EXPECT_TRUE(dna->isDNA());
    EXPECT_FALSE(dna->isRNA());
    EXPECT_FALSE(dna->isProtein());
    auto rna = Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
    rna->setRNA(true, true);
    EXPECT_FALSE(rna->isDNA());
    EXPECT_TRUE(rna->isRNA());
    auto aa = Vorn::AASequence::create();
    EXPECT_TRUE(aa->isProtein());
    EXPECT_FALSE(aa->isDNA());
    EXPECT_FALSE(aa->isRNA());
}

} // namespace
