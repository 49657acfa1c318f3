/*
 * Checks the host side of reading and writing: which visit a model calls on a visitor, how added
 * sequences are stored, and what a context records. Two small visitors count their calls, one
 * serving a single model type and the other both.
 */
#include "VornModel/Model.h"
#include "VornCommon/OpContext.h"

#include <gtest/gtest.h>

namespace {

// Serves AlignModel only, like the writers.
class AlignOnly : public Common::VisitorBase, public Common::Visitor<Vorn::AlignModel> {
public:
    void visit(Vorn::AlignModel&) override { ++visits; }
    int visits = 0;
};

// Serves both model types, like the MSF reader.
class Both : public Common::VisitorBase,
             public Common::Visitor<Vorn::AlignModel>,
             public Common::Visitor<Vorn::SeqModel> {
public:
    void visit(Vorn::AlignModel&) override { ++alignVisits; }
    void visit(Vorn::SeqModel&) override { ++seqVisits; }
    int alignVisits = 0;
    int seqVisits = 0;
};

TEST(Model, AcceptCallsTheVisitForTheModelsOwnType) {
    Vorn::AlignModel align;
    Vorn::SeqModel seq;
    AlignOnly alignOnly;
    Both both;
    align.accept(alignOnly);
    // This visitor has no visit for SeqModel, so accept() calls nothing and the count stays at 1.
    // A mismatch passes silently, and a caller cannot tell it from a visit that succeeded.
    seq.accept(alignOnly);
    EXPECT_EQ(alignOnly.visits, 1);
    align.accept(both);
    seq.accept(both);
    EXPECT_EQ(both.alignVisits, 1);
    EXPECT_EQ(both.seqVisits, 1);
}

TEST(Model, AddSequenceKeepsOrderInBothModels) {
    Vorn::AlignModel align;
    Vorn::SeqModel seq;
    for (const char* name : {"one", "two", "three"}) {
        auto sequence = Vorn::AASequence::create();
        sequence->setName(name);
        // No alignment has been set, so addSequence has to make one, here of the protein class to
        // suit the amino acid sequences.
        align.addSequence(sequence);
        seq.addSequence(sequence);
    }
    ASSERT_TRUE(align.getAlignment());
    EXPECT_EQ(align.getAlignment()->getSequenceClass(), Vorn::ProteinClass);
    ASSERT_EQ(align.getAlignment()->getDimension(), 3u);
    EXPECT_EQ(align.getAlignment()->getSequence(2)->getName(), "three");
    ASSERT_EQ(seq.getSequences().size(), 3u);
    EXPECT_EQ(seq.getSequences()[1]->getName(), "two");
}

// Messages and fail() calls are recorded apart. The interleaved order shows that fail() adds no
// message of its own and that a later error() does not clear the flag.
TEST(OpContext, RecordsMessagesInOrderAndTheFailFlag) {
    cmn::OpContext context;
    context.error("first");
    context.fail(true);
    context.error("second");
    context.fail(true);
    EXPECT_EQ(context.messages(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(context.hasFailed());
    EXPECT_EQ(context.failCalls(), 2);
}

} // namespace
