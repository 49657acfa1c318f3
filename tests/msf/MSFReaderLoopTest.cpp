// The reading loop against a scripted archive: which records reach the model, in which
// order the model is called, and how exceptions of the archive end the read.
#include "RecordingModel.h"
#include "ZentSalFake/FakeArchive.h"
#include "frame/MSFModelSource.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

using SalFake::Record;

using MsfTest::AlignRecorder;
using MsfTest::SeqRecorder;

// Fixes the source name expected in the model's calls: the path given to retrieve with "fake:" in
// front, as the scripted archive reports it.
std::vector<std::string> keptCalls(const std::vector<std::string>& names) {
    return MsfTest::keptCalls(names, "fake:/data/set.msf");
}

Record protein(const char* name) {
    return {Record::Protein, name};
}

// Each call uses a new source, so no reader state carries over between tests. A null pattern
// selects everything, and the context may be null as well.
bool retrieve(Vorn::Model& model, const char* pattern, cmn::OpContext* context = nullptr) {
    Zent::MSFModelSource source;
    return source.retrieve("/data/set.msf", model, context, pattern);
}

TEST(MSFReaderLoop, NullPatternKeepsEveryRecordInOrder) {
    // The names are deliberately not in alphabetical order, so sorting anywhere on the way would
    // show.
    SalFake::script({protein("b"), protein("a"), protein("c")});
    AlignRecorder model;
    cmn::OpContext context;
    EXPECT_TRUE(retrieve(model, nullptr, &context));
    EXPECT_EQ(model.calls, keptCalls({"b", "a", "c"}));
    EXPECT_EQ(model.getAlignment()->getDimension(), 3u);
    EXPECT_EQ(model.getSourceFormat(), "SAL");
    EXPECT_EQ(model.getSourceName(), "fake:/data/set.msf");
    EXPECT_TRUE(context.messages().empty());
    EXPECT_EQ(context.failCalls(), 0);
}

TEST(MSFReaderLoop, OpensTheArchiveOnceWithTheFixedArguments) {
    SalFake::script({protein("a")});
    AlignRecorder model;
    retrieve(model, nullptr);
    const SalFake::Calls& calls = SalFake::calls();
    EXPECT_EQ(calls.location, "/data/set.msf");
    EXPECT_EQ(calls.source, "query");
    EXPECT_EQ(calls.mode, 0);
    EXPECT_EQ(calls.format, "");
    EXPECT_EQ(calls.opened, 1);
    EXPECT_EQ(calls.closed, 1);
    // One record means one request: after a kept record the loop looks at the end flag and does
    // not ask again.
    EXPECT_EQ(calls.created, 1);
}

// The pattern has to match from the start of the name, so "ba" is dropped although it contains an
// "a".
TEST(MSFReaderLoop, PatternSelectsByName) {
    SalFake::script({protein("alpha"), protein("beta"), protein("a2"), protein("ba")});
    AlignRecorder model;
    EXPECT_TRUE(retrieve(model, "a*"));
    EXPECT_EQ(model.calls, keptCalls({"alpha", "a2"}));
}

// The model is first called for a matching record, so without one it has no alignment and no
// source format. Finding nothing still counts as success.
TEST(MSFReaderLoop, NoMatchLeavesTheModelUntouchedAndSucceeds) {
    SalFake::script({protein("beta"), protein("gamma")});
    AlignRecorder model;
    EXPECT_TRUE(retrieve(model, "a*"));
    EXPECT_TRUE(model.calls.empty());
    EXPECT_FALSE(model.getAlignment());
    EXPECT_EQ(model.getSourceFormat(), "");
}

TEST(MSFReaderLoop, EmptyRecordsAreSkipped) {
    SalFake::script({{Record::Nothing, ""},
                     protein("a"),
                     {Record::Nothing, ""},
                     protein("b"),
                     {Record::Nothing, ""}});
    AlignRecorder model;
    EXPECT_TRUE(retrieve(model, nullptr));
    EXPECT_EQ(model.calls, keptCalls({"a", "b"}));
    // Empty records are requested like others but never reach the model. The count stays at 5, so
    // an empty last record ends the loop without a sixth request.
    EXPECT_EQ(SalFake::calls().created, 5);
}

// After a record that does not match, the next one is asked for without looking at the
// end flag; past the last record the archive throws, which ends the read normally.
TEST(MSFReaderLoop, UnmatchedLastRecordEndsThroughTheArchivesThrow) {
    SalFake::script({protein("a"), protein("b")});
    AlignRecorder model;
    EXPECT_TRUE(retrieve(model, "a"));
    EXPECT_EQ(model.calls, keptCalls({"a"}));
    // Two scripted records plus the request that throws past the end make three.
    EXPECT_EQ(SalFake::calls().created, 3);
    EXPECT_EQ(SalFake::calls().closed, 1);
}

// A failure on the last scripted record is treated as the end of input: retrieve returns true, the
// earlier records stay and the context hears nothing.
TEST(MSFReaderLoop, ThrowAtTheEndEndsTheReadNormally) {
    SalFake::script({protein("a"), protein("b"), {Record::Throws, "broken last record"}});
    AlignRecorder model;
    cmn::OpContext context;
    EXPECT_TRUE(retrieve(model, nullptr, &context));
    EXPECT_EQ(model.calls, keptCalls({"a", "b"}));
    EXPECT_TRUE(context.messages().empty());
}

// An archive that throws before its end fails the read with its message; what it handed out
// before never reaches the model.
TEST(MSFReaderLoop, ThrowBeforeTheEndFailsAndLeavesTheModelAlone) {
    SalFake::script({protein("a"), {Record::Throws, "broken record"}, protein("b")});
    AlignRecorder model;
    cmn::OpContext context;
    EXPECT_FALSE(retrieve(model, nullptr, &context));
    EXPECT_TRUE(model.calls.empty());
    EXPECT_EQ(SalFake::calls().closed, 1);
    EXPECT_EQ(
        context.messages(),
        (std::vector<std::string>{"broken record", "Failed to read data for URL: /data/set.msf"}));
}

// A model that refuses a sequence fails the read the same way; what it took before stays, as
// the model cannot be asked to give it back.
TEST(MSFReaderLoop, ModelThatThrowsFailsTheRead) {
    class Refusing : public AlignRecorder {
    public:
        void addSequence(boost::shared_ptr<Vorn::Sequence> sequence) override {
            if (sequence->getName() == "b")
                throw std::length_error("model full");
            AlignRecorder::addSequence(sequence);
        }
    };
    SalFake::script({protein("a"), protein("b"), protein("c")});
    Refusing model;
    cmn::OpContext context;
    EXPECT_FALSE(retrieve(model, nullptr, &context));
    EXPECT_EQ(model.calls, keptCalls({"a"}));
    EXPECT_EQ(context.messages(), (std::vector<std::string>{
                                      "model full", "Failed to read data for URL: /data/set.msf"}));
}

// Out of memory, from the archive or the model, is a failure like any other.
TEST(MSFReaderLoop, OutOfMemoryFailsTheRead) {
    class Exhausted : public AlignRecorder {
    public:
        void setSourceName(const std::string&) override { throw std::bad_alloc(); }
    };
    SalFake::script({protein("a")});
    Exhausted model;
    cmn::OpContext context;
    EXPECT_FALSE(retrieve(model, nullptr, &context));
    EXPECT_EQ(context.messages(),
              (std::vector<std::string>{"Not enough memory",
                                        "Failed to read data for URL: /data/set.msf"}));
}

// "a?" wants exactly one character after the "a". The kept sequences sit next to each other in
// file order, so "a2" has index 1 despite the empty and unmatched records between.
TEST(MSFReaderLoop, FillsASequenceModelTheSameWay) {
    SalFake::script({protein("a1"), {Record::Nothing, ""}, protein("b"), protein("a2")});
    SeqRecorder model;
    EXPECT_TRUE(retrieve(model, "a?"));
    EXPECT_EQ(model.calls, keptCalls({"a1", "a2"}));
    ASSERT_EQ(model.getSequences().size(), 2u);
    EXPECT_EQ(model.getSequences()[1]->getName(), "a2");
}

} // namespace
