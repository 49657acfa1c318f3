// alnconv on input without a size that never ends or inflates without bound: each run ends
// with its reader's failure, writing nothing to disk and holding a bounded part of the input;
// and inputs longer than what the converter holds reach every reader through a pipe intact.

#include "RunAlnconv.h"
#include "support/MsaFileWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using ZentTest::expectRun;
using ZentTest::Result;

// Well above what any reader holds of an unsized input (256 MiB) and the converter's own
// MiB, far below what an unbounded copy of these inputs would take. The address sanitizer
// keeps freed blocks in quarantine, so a buffer that grows costs its earlier sizes as well.
#ifdef ZENT_ADDRESS_SANITIZER
constexpr long peakLimitKilobytes = 2048L << 10;
#else
constexpr long peakLimitKilobytes = 768L << 10;
#endif

// prefix, then zeroBytes zero bytes, gzip-compressed: a small file that inflates a thousandfold.
void writeGzipBomb(const std::string& path, const std::string& prefix, std::size_t zeroBytes) {
    gzFile file = gzopen(path.c_str(), "wb9");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(gzwrite(file, prefix.data(), static_cast<unsigned>(prefix.size())),
              static_cast<int>(prefix.size()));
    const std::string zeros(1 << 20, '\0');
    for (std::size_t written = 0; written < zeroBytes; written += zeros.size())
        ASSERT_EQ(gzwrite(file, zeros.data(), static_cast<unsigned>(zeros.size())),
                  static_cast<int>(zeros.size()));
    ASSERT_EQ(gzclose(file), Z_OK);
}

struct Endless {
    std::string line;
    std::string err;
};

class EndlessInput : public ZentTest::AlnconvTest {
protected:
    // From a pipe and gzip-compressed under a name that tells nothing, the file converts as
    // from its path.
    void expectReadThroughAPipeAsFromItsPath(const std::string& file) {
        SCOPED_TRACE(file);
        const Result byPath = run({file, "-"});
        ASSERT_EQ(byPath.status, 0) << byPath.err;
        const std::string ways[] = {
            "cat " + file + " | \"$ALNCONV\" - -",
            "gzip -c " + file + " >packed && \"$ALNCONV\" packed -",
        };
        for (const std::string& way : ways)
            expectRun(shell(way), 0, byPath.out, "");
    }
};

TEST_F(EndlessInput, EndsWithTheReadersFailureWithoutDiskAndWithBoundedMemory) {
    writeGzipBomb(dir.file("bomb.nex.gz"), "#NEXUS\nBEGIN DATA;\n", std::size_t(1) << 30);
    ASSERT_EQ(shell("mkdir tmp").status, 0);
    const std::string tmp = "TMPDIR=\"$PWD/tmp\" ";
    const Endless cases[] = {
        {tmp + "\"$ALNCONV\" --from msf /dev/zero out.nex",
         "/dev/zero: line 1: longer than 268435456 bytes without a line end\n"
         "Failed to read data for URL: /dev/zero\n"},
        {"(printf '#NEXUS\\nBEGIN DATA;\\n'; cat /dev/zero) | " + tmp +
             "\"$ALNCONV\" --from nex - out.phy",
         "Line 3\n"
         "Line 3 is longer than 67108864 bytes\n"
         "Unexpected EOF while reading data block\n"
         "Failed to read DATA/CHARACTERS block\n"
         "Failed to read data for URL: -\n"},
        {tmp + "\"$ALNCONV\" --from fasta /dev/zero out.nex",
         "At byte 268435456\n"
         "Input longer than 268435456 bytes, the most read from a pipe or device\n"
         "Failed to read FASTA data for URL: /dev/zero\n"},
        {tmp + "\"$ALNCONV\" --from fasta bomb.nex.gz out.phy",
         "At byte 268435456\n"
         "Input longer than 268435456 bytes, the most read from a pipe or device\n"
         "Failed to read FASTA data for URL: bomb.nex.gz\n"},
        {tmp + "\"$ALNCONV\" --from msf bomb.nex.gz out.phy",
         "bomb.nex.gz: line 3: longer than 268435456 bytes without a line end\n"
         "Failed to read data for URL: bomb.nex.gz\n"},
        {tmp + "\"$ALNCONV\" bomb.nex.gz out.phy", "Line 3\n"
                                                   "Line 3 is longer than 67108864 bytes\n"
                                                   "Unexpected EOF while reading data block\n"
                                                   "Failed to read DATA/CHARACTERS block\n"
                                                   "Failed to read data for URL: bomb.nex.gz\n"},
        // The reading stops one byte past the limit, on the line that byte is in.
        {"(printf '#NEXUS\\n'; yes '') | " + tmp + "\"$ALNCONV\" --from nex - out.phy",
         "Line 268435451\n"
         "Input longer than 268435456 bytes, the most read from a pipe or device\n"
         "Failed to read data for URL: -\n"},
        {"(printf '#NEXUS\\n['; yes comment) | " + tmp + "\"$ALNCONV\" --from nex - out.phy",
         "Line 33554433\n"
         "Input longer than 268435456 bytes, the most read from a pipe or device\n"
         "Failed to read data for URL: -\n"},
        // Blank lines ahead of the header: the limit, then the header that never came.
        {"yes '' | " + tmp + "\"$ALNCONV\" --from nex - out.phy",
         "Line 268435457\n"
         "Input longer than 268435456 bytes, the most read from a pipe or device\n"
         "Incorrect file header for URL: -\n"},
        {"(echo CLUSTAL; yes '') | " + tmp + "\"$ALNCONV\" --from clustal - out.nex",
         "Line 134217722\n"
         "Input longer than 134217728 bytes, the most read from a pipe or device\n"
         "Failed to read Clustal data for URL: -\n"},
        {"(echo '# STOCKHOLM 1.0'; yes '') | " + tmp + "\"$ALNCONV\" --from stockholm - out.nex",
         "Line 134217714\n"
         "Input longer than 134217728 bytes, the most read from a pipe or device\n"
         "Failed to read Stockholm data for URL: -\n"},
        {"yes '' | " + tmp + "\"$ALNCONV\" --from fasta - out.nex",
         "At byte 268435456\n"
         "Input longer than 268435456 bytes, the most read from a pipe or device\n"
         "Failed to read FASTA data for URL: -\n"},
        {"yes '' | " + tmp + "\"$ALNCONV\" --from msf - out.nex",
         "-: input longer than 268435456 bytes, the most read from a pipe or device\n"
         "Failed to read data for URL: -\n"},
        {"(echo '2 4'; yes '') | " + tmp + "\"$ALNCONV\" --from phylip - out.nex",
         "Line 134217726\n"
         "Corrupt or invalid PHYLIP file: unexpected EOF\n"
         "Failed to read interleaved sequences\n"
         "PHYLIP file is corrupt or invalid\n"
         "Input longer than 134217728 bytes, the most read from a pipe or device\n"
         "Failed to read PHYLIP data for URL: -\n"},
        {"(echo '1000000 1'; yes 'abcdefghij A') | " + tmp + "\"$ALNCONV\" --from phylip - out.nex",
         "Line 1\n"
         "Corrupt or invalid PHYLIP file: unexpected EOF\n"
         "Failed to read interleaved sequences\n"
         "PHYLIP file is corrupt or invalid\n"
         "Failed to read PHYLIP data for URL: -\n"},
    };
    for (const Endless& endless : cases) {
        const Result result = shell(endless.line);
        expectRun(result, 1, "", endless.err);
        EXPECT_LT(result.peakKilobytes, peakLimitKilobytes) << endless.line;
        expectRun(shell("ls -A tmp"), 0, "", "");
        EXPECT_FALSE(exists("out.nex") || exists("out.phy")) << endless.line;
    }
}

// Residues that compress no better than DNA does, the same on every run.
std::vector<std::string> randomRows(std::size_t count, std::size_t length) {
    std::vector<std::string> rows(count, std::string(length, '-'));
    unsigned state = 1;
    for (std::string& row : rows)
        for (char& residue : row) {
            state = state * 1103515245u + 12345u;
            residue = "ACGT-"[(state >> 16) % 5];
        }
    return rows;
}

// Some 1.4 MB of residues: longer than what the converter holds, so that it reaches the
// readers through a pipe.
std::vector<std::string> longRows() {
    return randomRows(40, 35000);
}

std::vector<std::string> names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("seq" + std::to_string(i));
    return names;
}

std::vector<std::string> longNames() {
    return names(40);
}

std::string longFasta() {
    std::string text;
    const std::vector<std::string> names = longNames();
    const std::vector<std::string> rows = longRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += ">" + names[i] + "\n" + rows[i] + "\n";
    return text;
}

TEST_F(EndlessInput, LongInputsOfEveryFormatReadThroughAPipeAsFromTheirPath) {
    write("in.fa", longFasta());
    for (const char* target : {"in.msf", "in.nex", "in.phy", "in.aln", "in.sto"})
        ASSERT_EQ(run({"in.fa", target}).status, 0) << target;
    ZentTest::MsaFileWriter::alignment(longNames(), longRows()).write(dir, "in.msa");
    for (const char* file : {"in.msa", "in.msf", "in.nex", "in.phy", "in.aln", "in.sto", "in.fa"})
        expectReadThroughAPipeAsFromItsPath(file);
}

// The format is told from the head of the input: a first row longer than that head, on one
// line, leaves the input taken for what it is. Clustal and NEXUS written so by hand, as the
// converter writes them in shorter lines.
TEST_F(EndlessInput, AFirstRowLongerThanTheHeadKeepsTheInputsFormat) {
    const std::vector<std::string> rows = randomRows(2, (std::size_t(1) << 20) + 100);
    std::string fasta;
    std::string clustal = "CLUSTAL W (1.83) multiple sequence alignment\n\n";
    std::string nexus =
        "#NEXUS\nbegin data;\ndimensions ntax=2 nchar=" + std::to_string(rows[0].size()) +
        ";\nformat datatype=dna gap=-;\nmatrix\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string name = "seq" + std::to_string(i);
        fasta += ">" + name + "\n" + rows[i] + "\n";
        clustal += name + " " + rows[i] + "\n";
        nexus += name + " " + rows[i] + "\n";
    }
    write("in.fa", fasta);
    write("in.aln", clustal);
    write("in.nex", nexus + ";\nend;\n");
    for (const char* target : {"in.phy", "in.sto"})
        ASSERT_EQ(run({"in.fa", target}).status, 0) << target;
    ZentTest::MsaFileWriter::alignment(names(2), rows).write(dir, "in.msa");
    for (const char* file : {"in.msa", "in.nex", "in.phy", "in.aln", "in.sto", "in.fa"})
        expectReadThroughAPipeAsFromItsPath(file);
}

// What the reader leaves unread is checked up to 1 GiB past the data read; beyond that the
// conversion stands and a warning says the rest was not checked, so a small bomb behind a
// small alignment costs seconds. How far the reader reads ahead of its data depends on how
// the forwarding thread and the reader take turns at the pipe (a MiB or two), so the bomb
// holds well more than that past the GiB.
TEST_F(EndlessInput, MoreThanAGibibyteAfterTheDataReadIsWarnedAboutUnchecked) {
    writeGzipBomb(dir.file("tail.phy.gz"), "2 4\nAlpha     ACGT\nBeta      AC-T\n",
                  (std::size_t(1) << 30) + (std::size_t(64) << 20));
    const Result result = run({"tail.phy.gz", "out.fa"});
    expectRun(result, 0, "",
              "alnconv: warning: the end of 'tail.phy.gz' was not checked: more than 1 GiB of it "
              "follows the data read\n");
    EXPECT_LT(result.peakKilobytes, peakLimitKilobytes);
    EXPECT_EQ(contents("out.fa"), ">Alpha\nACGT\n>Beta\nAC-T\n");
}

// A stream that breaks after what the converter holds fails as the stream, not as whatever
// its reader made of the part that came.
TEST_F(EndlessInput, AStreamCutShortAfterItsHeadFailsAsSuch) {
    write("in.fa", longFasta());
    expectRun(shell("gzip -c in.fa | head -c 30000 >cut.gz && \"$ALNCONV\" cut.gz out.nex"), 1, "",
              "alnconv: cannot read 'cut.gz': unexpected end of file\n");
    EXPECT_FALSE(exists("out.nex"));
}

} // namespace
