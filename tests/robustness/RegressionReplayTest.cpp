#include "support/ReadContract.h"

#include "support/Alignments.h"
#include "support/ExportedSources.h"
#include "support/PeerFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using ZentTest::Format;

// Every file kept under tests/fuzz-regressions and every seed of fuzz/corpus, relative to the
// source directory, in a stable order.
std::vector<std::string> replayedFiles() {
    std::vector<std::string> files;
    const fs::path root = ZentTest::sourceDir();
    for (const char* folder : {"tests/fuzz-regressions", "fuzz/corpus"}) {
        if (!fs::is_directory(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && entry.path().filename() != "README.md")
                files.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The peer files (files/FORMAT/NAME of the corpus), absolute, in a stable order; none when
// the corpus is missing.
std::vector<std::string> peerFiles() {
    std::vector<std::string> files;
    const std::string dir = ZentTest::peerFilesDir();
    if (!dir.empty() && fs::is_directory(dir + "/files"))
        for (const auto& entry : fs::recursive_directory_iterator(dir + "/files"))
            if (entry.is_regular_file())
                files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> sweptFiles() {
    std::vector<std::string> files = replayedFiles();
    const std::vector<std::string> peers = peerFiles();
    files.insert(files.end(), peers.begin(), peers.end());
    return files;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    const std::string peers = ZentTest::peerFilesDir();
    if (!peers.empty() && name.compare(0, peers.size(), peers) == 0)
        name = "peer" + name.substr(peers.size());
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class ReplayTest : public ::testing::TestWithParam<std::string> {
protected:
    std::string path() const { return (fs::path(ZentTest::sourceDir()) / GetParam()).string(); }
};

TEST_P(ReplayTest, EveryReaderKeepsItsContract) {
    for (Format format : ZentTest::allFormats())
        EXPECT_EQ(ZentTest::checkRead(format, path()), "");
}

TEST_P(ReplayTest, ContentTestsFollowTheFirstBytes) {
    ZentTest::TempDir dir;
    const std::string bytes = ZentTest::readFile(path());
    EXPECT_EQ(ZentTest::checkContentTests(dir.write("input.dat", bytes), bytes), "");
}

INSTANTIATE_TEST_SUITE_P(Files, ReplayTest, ::testing::ValuesIn(replayedFiles()), testName);

// Each exported member of every source on one file, and every writer on what a source read
// from it: each exception that leaves one is a line of the result.
class ExceptionSweep {
public:
    explicit ExceptionSweep(const std::string& path) : path(path) {}

    std::string run() {
        for (const auto& source : ZentTest::exportedSources())
            sweepSource(*source);
        return found;
    }

private:
    void attempt(const std::string& member, const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& error) {
            found += member + " threw: " + error.what() + "\n";
        } catch (...) {
            found += member + " threw\n";
        }
    }

    void sweepSource(Vorn::ModelSource& source) {
        const std::string name = source.getName();
        const char* file = path.c_str();
        attempt(name + "::handles", [&] { source.handles(file); });
        attempt(name + "::getType", [&] { source.getType(file); });
        attempt(name + "::getSupportedFormats", [&] { source.getSupportedFormats(); });
        Vorn::SeqModel sequences(path);
        attempt(name + "::retrieve into a SeqModel",
                [&] { source.retrieve(file, sequences, nullptr, nullptr); });
        Vorn::AlignModel model(path);
        cmn::OpContext context;
        bool read = false;
        attempt(name + "::retrieve", [&] { read = source.retrieve(file, model, &context, "*"); });
        if (read)
            for (const auto& writer : ZentTest::exportedSources())
                sweepSave(*writer, model);
    }

    void sweepSave(Vorn::ModelSource& writer, Vorn::AlignModel& model) {
        const std::string out = dir.file(std::string("out.") + writer.getName());
        cmn::OpContext context;
        attempt(std::string(writer.getName()) + "::save",
                [&] { writer.save(out.c_str(), model, &context); });
    }

    const std::string path;
    ZentTest::TempDir dir;
    std::string found;
};

class SweepTest : public ReplayTest {};

TEST_P(SweepTest, NoExceptionLeavesAnExportedMember) {
    EXPECT_EQ(ExceptionSweep(path()).run(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, SweepTest, ::testing::ValuesIn(sweptFiles()), testName);

// A host model that throws while it is visited: the failure comes back as false and a chain,
// the thrown text innermost, and a save leaves the old file as it was.
template <class Thrown> class ThrowingModel : public Vorn::AlignModel {
public:
    using Vorn::AlignModel::AlignModel;
    void accept(Common::VisitorBase&) override { throw Thrown("host refused"); }
};

struct OutOfMemory : std::bad_alloc {
    explicit OutOfMemory(const char*) {}
};

template <class Thrown> void expectChains(const std::string& inner) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("old.txt", "old contents\n");
    ThrowingModel<Thrown> model(path);
    for (const auto& source : ZentTest::exportedSources()) {
        SCOPED_TRACE(source->getName());
        cmn::OpContext reading;
        EXPECT_FALSE(source->retrieve(path.c_str(), model, &reading, nullptr));
        EXPECT_EQ(reading.messages(),
                  (std::vector<std::string>{inner, "Failed to read data for URL: " + path}));
        if (ZentTest::readsOnly(*source))
            continue;
        cmn::OpContext writing;
        EXPECT_FALSE(source->save(path.c_str(), model, &writing));
        EXPECT_EQ(writing.messages(),
                  (std::vector<std::string>{inner, "Failed to write URL: " + path}));
        EXPECT_EQ(ZentTest::readFile(path), "old contents\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST(ThrowingHost, EveryFailureIsFalseAndAChain) {
    expectChains<std::runtime_error>("host refused");
    expectChains<OutOfMemory>("Not enough memory");
}

// What each kept finding gives now that it is fixed: the messages the context receives; "@"
// stands for the file's path.
struct Finding {
    const char* file; // under tests/fuzz-regressions
    Format format;
    std::vector<std::string> reports;
};

const Finding findings[] = {
    // A second DATA block whose matrix gives fewer names than its NTAX, when the names of
    // the first matrix make up the count: the records no line reached were installed empty.
    {"read_nexus/second-matrix-fewer-names",
     ZentTest::formatNamed("nex"),
     {"Line 16", "Error in MATRIX data: incorrect number of sequences: ", "Failed to parse MATRIX",
      "Failed to read DATA/CHARACTERS block", "Failed to read data for URL: @"}},
    // MSF sequences whose lengths differ from one another, each agreeing with its own Len:,
    // were handed over as an alignment with rows of several lengths.
    {"read_msf/second-sequence-longer",
     ZentTest::formatNamed("msf"),
     {"@: sequence \"b\" (line 5): 6 residues, the first sequence 4",
      "Failed to read data for URL: @"}},
};

std::string withPath(std::string text, const std::string& path) {
    const std::size_t at = text.find('@');
    return at == std::string::npos ? text : text.replace(at, 1, path);
}

TEST(FixedFindings, FailWithTheirMessages) {
    for (const Finding& finding : findings) {
        SCOPED_TRACE(finding.file);
        const std::string path = ZentTest::sourceDir() + "/tests/fuzz-regressions/" + finding.file;
        ASSERT_TRUE(ZentTest::fileExists(path));
        Vorn::AlignModel model;
        cmn::OpContext context;
        EXPECT_FALSE(
            ZentTest::sourceFor(finding.format)->retrieve(path.c_str(), model, &context, nullptr));
        std::vector<std::string> expected;
        for (const std::string& report : finding.reports)
            expected.push_back(withPath(report, path));
        EXPECT_EQ(context.messages(), expected);
        EXPECT_FALSE(model.getAlignment());
    }
}

// The same finding where the shorter sequence's own Len: says it is shorter than the
// alignment's MSF: is the shape IMGT writes: read with the row padded with gaps.
TEST(FixedFindings, ShortRowsTheirLenStatesArePadded) {
    for (const char* file : {"second-sequence-shorter", "second-sequence-empty"}) {
        SCOPED_TRACE(file);
        const std::string path = ZentTest::sourceDir() + "/tests/fuzz-regressions/read_msf/" + file;
        Vorn::AlignModel model;
        ASSERT_TRUE(ZentTest::sourceFor(ZentTest::formatNamed("msf"))
                        ->retrieve(path.c_str(), model, nullptr, nullptr));
        ZentTest::Seqs seqs = ZentTest::contentOf(model);
        ASSERT_EQ(seqs.size(), 2u);
        EXPECT_EQ(seqs[0].residues, "ACGT");
        EXPECT_EQ(seqs[1].residues,
                  std::string(file).find("empty") == std::string::npos ? "AC--" : "----");
    }
}

} // namespace
