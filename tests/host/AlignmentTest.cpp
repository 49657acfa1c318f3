/*
 * Checks the host's alignment and sequence classes, on which the format writers depend: how rows
 * are padded to a common length, how that length follows later changes, and who owns a sequence
 * that was handed out. Most tests build an alignment from small protein sequences and ask it for
 * its rows, length or members. An alignment can also hold a null sequence; the tests follow that
 * case from the refused align up to the MSF, NEXUS and PHYLIP sources, whose save has to fail
 * without touching the existing file.
 */
#include "VornSeq/Alignment.h"
#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"
#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The residues go in by pointer and count, so the sequence gets exactly the string's size.
boost::shared_ptr<Vorn::Sequence> protein(const char* name, const std::string& residues) {
    auto sequence = Vorn::AASequence::create();
    sequence->setName(name);
    sequence->appendData(residues.data(), static_cast<unsigned>(residues.size()));
    return sequence;
}

TEST(Alignment, AlignPadsRowsWithGapsAndKeepsBytes) {
    auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    // Five columns against one: the second row gets four gaps to reach the longest, while '.', '*'
    // and 'x' come back unchanged.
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

// An alignment large enough to be copied by several threads, each taking a share of the
// rows: every row, in whichever share, holds its own residues, padded to the longest, and
// rows the caller held before are replaced whatever their number.
TEST(Alignment, AlignOfALargeAlignmentGivesEveryRowItsOwnResidues) {
    // 101 is prime, so no split among 2 to 100 threads gives equal shares, and the uneven
    // remainder is covered too.
    const std::size_t count = 101;
    const std::size_t longest = 400000;
    auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    std::vector<std::string> residues;
    for (std::size_t i = 0; i < count; ++i) {
        // Every row has its own length, from 400000 down to 390300 for the last. Letters repeat
        // after 26 rows, but rows 1 and 27, both of 'B', differ by 26 * 97 = 2522 residues, so a
        // row in the wrong place shows.
        residues.push_back(std::string(longest - i * 97, static_cast<char>('A' + i % 26)));
        // A lower-case first residue marks where the row begins, so a copy that starts at the
        // wrong offset is seen even though the rest is one repeated letter.
        residues.back()[0] = static_cast<char>('a' + i % 26);
        alignment->appendSequence(protein("s", residues.back()), true);
    }
    // Starts with 106 rows of "xxx", five more than needed: align has to drop the surplus and
    // leave no old content in the others.
    std::vector<std::vector<char>> rows(count + 5, std::vector<char>(3, 'x'));
    ASSERT_TRUE(alignment->align(rows, false));
    ASSERT_EQ(rows.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string expected = residues[i] + std::string(longest - residues[i].size(), '-');
        // Compared inside EXPECT_TRUE so that a failure prints the row number and not two strings
        // of 400000 characters.
        EXPECT_TRUE(std::string(rows[i].begin(), rows[i].end()) == expected) << "row " << i;
    }
}

// The length is asked for again after every kind of change that can move it: residues added
// to a sequence already in the alignment, a sequence added, and residues added to a sequence
// of another alignment, which must leave this one's length alone.
TEST(Alignment, LengthFollowsEveryChange) {
    auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    auto first = protein("a", "MK");
    alignment->appendSequence(first, true);
    EXPECT_EQ(alignment->getLength(), 2u);
    // The residues are added through the sequence, not the alignment, so a length the alignment
    // had remembered from the line before would still say 2.
    first->appendData("VL", 2);
    EXPECT_EQ(alignment->getLength(), 4u);
    alignment->appendSequence(protein("b", "MKVLA"), true);
    EXPECT_EQ(alignment->getLength(), 5u);
    auto other = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    auto elsewhere = protein("c", "M");
    other->appendSequence(elsewhere, true);
    EXPECT_EQ(other->getLength(), 1u);
    // "M" grows to eight residues in the other alignment only: this one stays at 5, the length of
    // "MKVLA".
    elsewhere->appendData("KVLAGHT", 7);
    EXPECT_EQ(alignment->getLength(), 5u);
    EXPECT_EQ(other->getLength(), 8u);
    // The first sequence goes from 4 to 9 residues and overtakes the second, so the longest row is
    // now a different one.
    first->appendData("GHTWY", 5);
    EXPECT_EQ(alignment->getLength(), 9u);
}

TEST(Alignment, AppendDataTakesExactlyCountBytes) {
    auto sequence = Vorn::AASequence::create();
    // The zero byte in the middle shows that the count, not a terminator, ends the data: three
    // bytes are taken and 'D' is left out. The expected string needs its explicit length for the
    // same reason.
    const char bytes[] = {'A', '\0', 'C', 'D'};
    sequence->appendData(bytes, 3);
    EXPECT_EQ(sequence->getData(), std::string("A\0C", 3));
}

TEST(Alignment, FailureHooksAndPhyData) {
    auto alignment = Vorn::Alignment::create(Vorn::NucleicAcidClass, 0);
    ASSERT_TRUE(alignment->getPhyData());
    EXPECT_FALSE(alignment->getPhyData()->isSet());
    // Makes align report failure on request, which gives tests a way to reach a caller's error
    // path.
    alignment->setAlignFails(true);
    std::vector<std::vector<char>> rows;
    EXPECT_FALSE(alignment->align(rows, false));
    // From here on the pointer itself is empty, unlike the state after creation, where the object
    // exists but is not set.
    alignment->dropPhyData();
    EXPECT_FALSE(alignment->getPhyData());
}

// The host may hand over an alignment with an empty sequence pointer in it; aligning it is
// refused rather than read through.
boost::shared_ptr<Vorn::Alignment> withNullSequence() {
    auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    alignment->appendSequence(protein("a", "MKV"), true);
    alignment->appendSequence(boost::shared_ptr<Vorn::Sequence>(), true);
    alignment->appendSequence(protein("c", "MK"), true);
    return alignment;
}

TEST(Alignment, NullSequenceIsRefusedByAlign) {
    auto alignment = withNullSequence();
    // The null entry counts as a sequence but adds nothing to the length, which is that of "MKV".
    EXPECT_EQ(alignment->getDimension(), 3u);
    EXPECT_EQ(alignment->getLength(), 3u);
    // The 'x' put in beforehand shows that a refused align leaves the caller's rows as they were.
    std::vector<std::vector<char>> rows{{'x'}};
    EXPECT_FALSE(alignment->align(rows, false));
    EXPECT_EQ(rows, (std::vector<std::vector<char>>{{'x'}}));
    // Index 1 is in range, yet the result is empty, so an empty pointer alone does not mean the
    // index was past the end.
    EXPECT_FALSE(alignment->getSequence(1));
}

// The file name gives the source its extension and the test its name; the function makes the
// source to save with.
struct WriterCase {
    const char* file;
    std::function<std::unique_ptr<Vorn::ModelSource>()> make;
};

class NullSequenceSave : public ::testing::TestWithParam<WriterCase> {};

TEST_P(NullSequenceSave, FailsAsAnAlignmentWithoutDataAndKeepsTheOldFile) {
    ZentTest::TempDir dir;
    // The file exists before the save, so its content shows whether the writer opened it for
    // output before it had the rows.
    const std::string path = dir.write(GetParam().file, "old contents");
    Vorn::AlignModel model;
    model.setAlignment(withNullSequence());
    cmn::OpContext context;
    EXPECT_FALSE(GetParam().make()->save(path.c_str(), model, &context));
    EXPECT_EQ(context.messages(), (std::vector<std::string>{"Failed to get alignment data"}));
    // The failure is reported once, not again by each layer it passes through.
    EXPECT_EQ(context.failCalls(), 1);
    EXPECT_EQ(ZentTest::readFile(path), "old contents");
}

INSTANTIATE_TEST_SUITE_P(
    Writers, NullSequenceSave,
    ::testing::Values(
        WriterCase{"old.msf", [] { return std::make_unique<Zent::MSFModelSource>(); }},
        WriterCase{"old.nex", [] { return std::make_unique<Zent::NexusModelSource>(); }},
        WriterCase{"old.phy", [] { return std::make_unique<Zent::PHYModelSource>(); }}),
    [](const auto& info) {
        std::string file = info.param.file;
        // "old.msf" gives the test name "msf"; the dot has to go because test names do not allow
        // it.
        return file.substr(file.find('.') + 1);
    });

TEST(Alignment, GetSequenceOutOfRangeIsEmpty) {
    auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    alignment->appendSequence(protein("a", "A"), true);
    boost::shared_ptr<Vorn::Sequence> out;
    EXPECT_TRUE(alignment->getSequence(out, 0));
    EXPECT_EQ(out->getName(), "a");
    // The pointer still holds "a" from the call before; a failed lookup has to empty it, or the
    // caller would go on with the wrong sequence.
    EXPECT_FALSE(alignment->getSequence(out, 1));
    EXPECT_FALSE(out);
    EXPECT_FALSE(alignment->getSequence(7));
}

// A pointer filled for one sequence after another, across blocks of sequences made together
// and a sequence made apart, points at each in turn and keeps it alive as any copy does.
TEST(Alignment, OnePointerFilledForEverySequenceOwnsTheOneItHolds) {
    auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    const unsigned count = 1000;
    std::vector<boost::shared_ptr<Vorn::Sequence>> made;
    for (unsigned i = 0; i < count; ++i) {
        made.push_back(protein(std::to_string(i).c_str(), "AC"));
        alignment->appendSequence(made.back(), true);
    }
    // Made with new and not with create, so this sequence has an owner record of its own and
    // filling the pointer has to switch to it.
    auto apart = boost::shared_ptr<Vorn::Sequence>(new Vorn::AASequence());
    apart->setName("apart");
    alignment->appendSequence(apart, true);
    made.push_back(apart);
    boost::shared_ptr<Vorn::Sequence> out;
    // The bound is included on purpose: index 1000 is the sequence made apart, added after the
    // thousand others.
    for (unsigned i = 0; i <= count; ++i) {
        alignment->getSequence(out, i);
        ASSERT_EQ(out.get(), made[i].get()) << i;
        // Neither pointer orders before the other only when both share one owner. A pointer with
        // the right address but the previous sequence's owner would pass the check above and fail
        // here.
        EXPECT_FALSE(out.owner_before(made[i]) || made[i].owner_before(out)) << i;
    }
    alignment->getSequence(out, count / 2);
    // Drops the alignment and the test's own copies, so sequence 500 stays alive only if the
    // pointer filled last truly owns it.
    alignment.reset();
    made.clear();
    apart.reset();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->getName(), std::to_string(count / 2));
    EXPECT_EQ(out->getData(), "AC");
}

TEST(Sequence, KindQueries) {
    auto dna = Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
    // The first argument chooses between the two nucleic acid kinds: false makes the sequence DNA
    // and true makes it RNA. Neither is a protein.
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
