#include "support/ReadContract.h"

#include "support/Alignments.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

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

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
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

// What each kept finding gives now that it is fixed: the messages the context receives, or
// the archive's error; "@" stands for the file's path.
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
     {"error: @: sequence \"b\" (line 5): 6 residues, the first sequence 4"}},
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
        std::vector<std::string> reports;
        try {
            EXPECT_FALSE(ZentTest::sourceFor(finding.format)
                             ->retrieve(path.c_str(), model, &context, nullptr));
            reports = context.messages();
        } catch (const std::exception& error) {
            reports = {std::string("error: ") + error.what()};
        }
        std::vector<std::string> expected;
        for (const std::string& report : finding.reports)
            expected.push_back(withPath(report, path));
        EXPECT_EQ(reports, expected);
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
