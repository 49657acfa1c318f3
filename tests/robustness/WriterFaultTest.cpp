// The writers under faults: a file that cannot be opened, a disk that is full, a host whose
// alignment engine fails and a sequence of no known kind. Each fault gives its exact message
// and a false result, and nothing is called a success that did not reach the disk.
#include "Writers.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ZentTest::AlignmentSpec;
using ZentTest::Kind;

using ZentTest::manySequences;
using ZentTest::twoSequences;
using ZentTest::Writer;

const Writer& msf = ZentTest::msfWriter;
const Writer& nexus = ZentTest::nexusWriter;
const Writer& phylip = ZentTest::phylipWriter;

// A sequence that is neither protein, DNA nor RNA, as a host may hand one over.
class KindlessSequence : public Vorn::Sequence {
public:
    bool isProtein() const override { return false; }
    bool isDNA() const override { return false; }
    bool isRNA() const override { return false; }
};

struct Outcome {
    bool result;
    std::vector<std::string> messages;
    bool marked;
    int failCalls;
};

Outcome save(const Writer& writer, const std::string& path,
             boost::shared_ptr<Vorn::Alignment> alignment) {
    Vorn::AlignModel model;
    model.setAlignment(std::move(alignment));
    cmn::OpContext context;
    const bool result = writer.makeSource()->save(path.c_str(), model, &context);
    return {result, context.messages(), context.hasFailed(), context.failCalls()};
}

bool saveWithoutContext(const Writer& writer, const std::string& path,
                        boost::shared_ptr<Vorn::Alignment> alignment) {
    Vorn::AlignModel model;
    model.setAlignment(std::move(alignment));
    return writer.makeSource()->save(path.c_str(), model, nullptr);
}

void expectFailure(const Outcome& outcome, const std::string& message) {
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{message});
    EXPECT_TRUE(outcome.marked);
    EXPECT_EQ(outcome.failCalls, 1);
}

class WriterFaultTest : public ::testing::TestWithParam<Writer> {
protected:
    ZentTest::TempDir dir;
    std::string file(const std::string& stem) const {
        return dir.file(stem + "." + GetParam().extension);
    }
};

TEST_P(WriterFaultTest, PathInMissingDirectoryFailsToOpen) {
    const std::string path = dir.path() + "/no-such-directory/out." + GetParam().extension;
    expectFailure(save(GetParam(), path, buildAlignment(twoSequences())),
                  "Failed to open URL: " + path);
    EXPECT_FALSE(ZentTest::fileExists(path));
    EXPECT_FALSE(saveWithoutContext(GetParam(), path, buildAlignment(twoSequences())));
}

TEST_P(WriterFaultTest, DirectoryAsPathFailsToOpen) {
    expectFailure(save(GetParam(), dir.path(), buildAlignment(twoSequences())),
                  "Failed to open URL: " + dir.path());
}

TEST_P(WriterFaultTest, FullDiskFailsToWrite) {
    if (!ZentTest::fileExists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full";
    for (const AlignmentSpec& spec : {twoSequences(), manySequences()}) {
        SCOPED_TRACE(spec.rows.size());
        expectFailure(save(GetParam(), "/dev/full", buildAlignment(spec)),
                      "Failed to write URL: /dev/full");
        EXPECT_FALSE(saveWithoutContext(GetParam(), "/dev/full", buildAlignment(spec)));
    }
}

TEST_P(WriterFaultTest, FailingAlignTouchesNoFile) {
    const std::string path = dir.write(std::string("existing.") + GetParam().extension, "kept\n");
    auto alignment = buildAlignment(twoSequences());
    alignment->setAlignFails(true);
    expectFailure(save(GetParam(), path, alignment), "Failed to get alignment data");
    EXPECT_EQ(ZentTest::readFile(path), "kept\n");
    const std::string absent = file("absent");
    expectFailure(save(GetParam(), absent, alignment), "Failed to get alignment data");
    EXPECT_FALSE(ZentTest::fileExists(absent));
    EXPECT_FALSE(saveWithoutContext(GetParam(), absent, alignment));
}

// A success means the file holds the whole alignment: a longer file that was there before is
// replaced, not overwritten in part, and the format's reader reads the result.
TEST_P(WriterFaultTest, SuccessReplacesAnEarlierFileWhole) {
    const std::string fresh = file("fresh");
    ASSERT_TRUE(save(GetParam(), fresh, buildAlignment(twoSequences())).result);
    const std::string path =
        dir.write(std::string("existing.") + GetParam().extension, std::string(100000, 'x'));
    const Outcome outcome = save(GetParam(), path, buildAlignment(twoSequences()));
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(ZentTest::readFile(path).size(), ZentTest::readFile(fresh).size());
    Vorn::AlignModel model;
    EXPECT_TRUE(GetParam().makeSource()->retrieve(path.c_str(), model, nullptr, nullptr));
}

// A model that holds no alignment at all: MSF and NEXUS take it for an empty alignment (no
// file, success); PHYLIP cannot get its rows. None of them touches the file.
TEST_P(WriterFaultTest, ModelWithoutAlignmentTouchesNoFile) {
    const std::string path = dir.write(std::string("existing.") + GetParam().extension, "kept\n");
    const Outcome outcome = save(GetParam(), path, nullptr);
    if (GetParam().extension == std::string("phy")) {
        expectFailure(outcome, "Failed to get alignment data");
    } else {
        EXPECT_TRUE(outcome.result);
        EXPECT_TRUE(outcome.messages.empty());
    }
    EXPECT_EQ(ZentTest::readFile(path), "kept\n");
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterFaultTest, ::testing::ValuesIn(ZentTest::allWriters()),
                         [](const auto& info) { return std::string(info.param.extension); });

boost::shared_ptr<Vorn::Alignment> kindlessAlignment() {
    auto alignment = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    for (const char* name : {"first", "second"}) {
        boost::shared_ptr<Vorn::Sequence> sequence(new KindlessSequence);
        sequence->setName(name);
        sequence->appendData("MKV-L", 5);
        alignment->appendSequence(sequence, true);
    }
    return alignment;
}

// NEXUS must name the data type: without a kind it writes nothing and leaves a file alone.
TEST(KindlessSequence, NexusRefusesToWrite) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("existing.nex", "kept\n");
    expectFailure(save(nexus, path, kindlessAlignment()), "Incorrect sequence type for alignment");
    EXPECT_EQ(ZentTest::readFile(path), "kept\n");
    EXPECT_FALSE(saveWithoutContext(nexus, path, kindlessAlignment()));
}

// MSF writes anything that is not nucleic as amino acids; PHYLIP records no kind at all.
TEST(KindlessSequence, MsfWritesAminoAcidsAndPhylipWritesAsUsual) {
    ZentTest::TempDir dir;
    for (const Writer& writer : {msf, phylip}) {
        SCOPED_TRACE(writer.extension);
        const std::string path = dir.file(std::string("kindless.") + writer.extension);
        const Outcome outcome = save(writer, path, kindlessAlignment());
        EXPECT_TRUE(outcome.result);
        EXPECT_TRUE(outcome.messages.empty());
        Vorn::AlignModel model;
        ASSERT_TRUE(writer.makeSource()->retrieve(path.c_str(), model, nullptr, nullptr));
        ASSERT_TRUE(model.getAlignment());
        EXPECT_EQ(model.getAlignment()->getDimension(), 2u);
        EXPECT_TRUE(model.getAlignment()->getSequence(0)->isProtein());
    }
    EXPECT_EQ(ZentTest::readFile(dir.file("kindless.msf")).substr(0, 28),
              "!!AA_MULTIPLE_ALIGNMENT 1.0\n");
}

} // namespace
