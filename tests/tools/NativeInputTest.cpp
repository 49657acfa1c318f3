// alnconv on native alignment files: conversions, the summary and the reader's failure chains
// as the user sees them.

#include "RunAlnconv.h"
#include "support/MsaFileWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using ZentTest::MsaFileWriter;
using ZentTest::Result;

using ZentTest::expectRun;

// The write declared here hides the fixture's own write(name, text), so tests in this class pass
// an MsaFileWriter first and the file name second. The file lands in the test's folder, where
// run() finds it by its bare name.
class NativeInput : public ZentTest::AlnconvTest {
protected:
    void write(const MsaFileWriter& file, const std::string& name) const { file.write(dir, name); }
};

// Tests share these names and rows. "Beta two" holds a blank, so that writers of one-word names
// must change it.
const std::vector<std::string> names{"Alpha", "Beta two", "Gamma"};
// Each row is 11 characters long, the length the summary and the PHYLIP header report. Keep them
// equal when editing.
const std::vector<std::string> rows{"ACGU-ACGUAC", "ACG..ACGUAC", "ACGU*ACGUA-"};

TEST_F(NativeInput, ToFastaAndRelaxedPhylip) {
    write(MsaFileWriter::alignment(names, rows, 3), "rna.msa");
    // '.' and '*' pass unchanged; a FASTA name is one word.
    expectRun(run({"rna.msa", "-"}), 0,
              ">Alpha\nACGU-ACGUAC\n>Beta_two\nACG..ACGUAC\n>Gamma\nACGU*ACGUA-\n",
              "alnconv: warning: 'Beta two' is written as 'Beta_two' (a FASTA name is one word)\n");
    // Names are padded to the longest one as written: "Beta_two" has 8 characters, so "Alpha" gets
    // 3 blanks and then the separating one.
    expectRun(run({"rna.msa", "--to", "phylip-relaxed", "-"}), 0,
              "3 11\nAlpha    ACGU-ACGUAC\nBeta_two ACG..ACGUAC\nGamma    ACGU*ACGUA-\n",
              "alnconv: warning: 'Beta two' is written as 'Beta_two' (relaxed PHYLIP names hold no "
              "blanks or NUL bytes)\n");
}

TEST_F(NativeInput, SummaryNamesTheKindTheFileGives) {
    struct Case {
        std::int32_t type;
        const char* kind;
    };
    // The rows are the same in each case and hold U, yet code 1 must give "protein": the kind
    // comes from the file's type code, not from a look at the residues.
    for (const Case& c : {Case{1, "protein"}, Case{2, "DNA"}, Case{3, "RNA"}}) {
        write(MsaFileWriter::alignment(names, rows, c.type), "align.msa");
        expectRun(run({"align.msa"}), 0,
                  std::string("file:       align.msa\n"
                              "format:     MSA (msa)\n"
                              "type:       ") +
                      c.kind +
                      "\n"
                      "sequences:  3\n"
                      "length:     11\n"
                      "tree:       no\n"
                      "names:      Alpha\n"
                      "            Beta two\n"
                      "            Gamma\n",
                  "");
    }
}

TEST_F(NativeInput, KnownByItsContentUnderAnyName) {
    // The extension .dat names no alignment format, so the first run has only the content to go
    // by; the second is told the format with --from.
    write(MsaFileWriter::alignment({"a"}, {"MKV"}), "align.dat");
    expectRun(run({"align.dat", "-"}), 0, ">a\nMKV\n", "");
    expectRun(run({"--from", "msa", "align.dat", "out.fasta"}), 0, "", "");
    EXPECT_EQ(ZentTest::readFile(dir.file("out.fasta")), ">a\nMKV\n");
}

TEST_F(NativeInput, AnEmptyAlignmentIsSummarisedButNotWritten) {
    // An empty record counts as missing, so the residue record holds a byte nobody reads.
    write(MsaFileWriter::alignment({}, {}, 2).set(7, "x"), "empty.msa");
    // The same file succeeds here and fails below with status 1: zero sequences are a valid thing
    // to describe, but not to convert.
    Result summary = run({"empty.msa"});
    EXPECT_EQ(summary.status, 0);
    EXPECT_NE(summary.out.find("\nsequences:  0\nlength:     0\ntree:       no\n"),
              std::string::npos)
        << summary.out;
    expectRun(run({"empty.msa", "out.fa"}), 1, "",
              "alnconv: 'empty.msa' holds no sequences: nothing to write\n");
    EXPECT_FALSE(ZentTest::fileExists(dir.file("out.fa")));
}

// Each chain runs from the place of the failure, through its cause, to the URL.
TEST_F(NativeInput, FailuresPrintTheReadersChainInnermostFirst) {
    struct Case {
        MsaFileWriter file;
        std::string err;
    };
    // A count of -1 is refused as a missing count, while 2000000000 passes that check and fails
    // only at the residues.
    const Case cases[] = {
        {MsaFileWriter::alignment(names, rows).magic("MMSB"),
         "At byte 0\n"
         "Incorrect file header for URL: bad.msa\n"},
        {MsaFileWriter::alignment(names, rows).remove(5),
         "At byte 204\n"
         "Corrupted file (missing critical data)\n"
         "Failed to read clustal data for URL: bad.msa\n"},
        {MsaFileWriter::alignment(names, rows).setInt(4, -1),
         "At byte 52\n"
         "Corrupted file (missing NumSequences data)\n"
         "Failed to read clustal data for URL: bad.msa\n"},
        {MsaFileWriter::alignment(names, rows).setInt(4, 2000000000),
         "At byte 64\n"
         "Corrupted file (missing Sequence Residue data)\n"
         "Failed to read clustal data for URL: bad.msa\n"},
        {MsaFileWriter::alignment(names, rows).add(9, -8, ""),
         "At byte 224\n"
         "IO error while reading from file.\n"
         "Failed to make file map for URL: bad.msa\n"},
    };
    // The cases share one folder, so bad.msa is replaced each time and an out.fa left by an
    // earlier case would also be caught.
    for (const Case& c : cases) {
        write(c.file, "bad.msa");
        expectRun(run({"bad.msa", "out.fa"}), 1, "", c.err);
        EXPECT_FALSE(ZentTest::fileExists(dir.file("out.fa")));
    }
    expectRun(run({"missing.msa"}), 1, "",
              "Failed to open URL: missing.msa\n"
              "alnconv: cannot open 'missing.msa': No such file or directory\n");
}

} // namespace
