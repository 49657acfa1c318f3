// alnconv reading MSF through the sequence archive, with --select, and writing it.

#include "RunAlnconv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using ZentTest::expectRun;
using MsfConversion = ZentTest::AlnconvTest;

// The lines of a text, all but the one holding the date and time of writing.
std::vector<std::string> linesWithoutDate(const std::string& text) {
    // getline strips the line ends and gives no extra item after a final one, so an empty last
    // item means a blank line in the text. A line is dropped when it starts with the marker, not
    // when it merely contains it.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(" MSF: ") != 0)
            lines.push_back(line);
    return lines;
}

const char* const sourceFasta = ">alpha\nACGT-ACGTTAGC\n>beta_one\nACGTTACG--AGC\n";

// The '-' of the source becomes '.', and residues stand in groups of ten, so 13 columns show as 10
// and 3. Names are padded to the longest, the 8 characters of beta_one.
const std::vector<std::string> sourceMsf{"!!NA_MULTIPLE_ALIGNMENT 1.0",
                                         "",
                                         " Name: alpha  Len: 13  Check: 6439  Weight: 1.0",
                                         " Name: beta_one  Len: 13  Check: 5907  Weight: 1.0",
                                         "",
                                         "//",
                                         "",
                                         "         1           13",
                                         "alpha    ACGT.ACGTT AGC",
                                         "beta_one ACGTTACG.. AGC",
                                         ""};

TEST_F(MsfConversion, FromFastaAndBack) {
    write("two.fa", sourceFasta);
    ZentTest::Result toMsf = run({"two.fa", "--to", "msf", "-"});
    EXPECT_EQ(toMsf.status, 0);
    EXPECT_EQ(toMsf.err, "");
    EXPECT_EQ(linesWithoutDate(toMsf.out), sourceMsf);
    EXPECT_NE(toMsf.out.find("\n MSF: 13  Type: N  "), std::string::npos) << toMsf.out;
    expectRun(run({"two.fa", "two.msf"}), 0, "", "");
    // The same file but for the minute it was written in, which may have turned since.
    EXPECT_EQ(linesWithoutDate(contents("two.msf")), linesWithoutDate(toMsf.out));
    // '.' comes back as the gap '-'.
    expectRun(run({"two.msf", "-"}), 0, ">alpha\nACGT-ACGTTAGC\n>beta_one\nACGTTACG--AGC\n", "");
}

TEST_F(MsfConversion, SelectPassesThePatternToTheReader) {
    write("four.fa", ">zpA_fern\nMKVL\n>zpB_moss\nMKVI\n>zpC_kelp\nMK-L\n>other\nMKLL\n");
    expectRun(run({"four.fa", "four.msf"}), 0, "", "");
    // [AC] lets zpA_fern and zpC_kelp through and stops zpB_moss, while other fails at the first
    // letter.
    expectRun(run({"--select", "zp[AC]*", "four.msf", "-"}), 0,
              ">zpA_fern\nMKVL\n>zpC_kelp\nMK-L\n", "");
    // Naming no output asks for the summary, which counts and lists the selected row alone: '?'
    // stands for the o of other.
    expectRun(run({"four.msf", "--select=?ther"}), 0,
              "file:       four.msf\n"
              "format:     MSF (msf)\n"
              "type:       protein\n"
              "sequences:  1\n"
              "length:     4\n"
              "tree:       no\n"
              "names:      other\n",
              "");
    expectRun(run({"--select", "none*", "four.msf", "out.fa"}), 1, "",
              "alnconv: no sequence of 'four.msf' matches 'none*'\n");
    EXPECT_FALSE(exists("out.fa"));
    // The converter applies the pattern to the names of every other input.
    write("four.nex", "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=2;\nFORMAT "
                      "DATATYPE=DNA;\nMATRIX\nx AC\n;\nEND;\n");
    expectRun(run({"--select", "none*", "four.nex", "-"}), 1, "",
              "alnconv: no sequence of 'four.nex' matches 'none*'\n");
    expectRun(run({"--select", "[wx]", "four.nex", "-"}), 0, ">x\nAC\n", "");
}

TEST_F(MsfConversion, WarnsForEveryDuplicateItRenames) {
    // The name x stands in rows 1, 2 and 4: the first keeps it, the others get x.1 and x.2 in file
    // order, and y in between does not disturb the count.
    write("dup.fa", ">x\nACGT\n>x\nAC-T\n>y\nACGA\n>x\nACGG\n");
    ZentTest::Result written = run({"dup.fa", "dup.msf"});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.err, "alnconv: warning: duplicate name 'x' written as 'x.1'\n"
                           "alnconv: warning: duplicate name 'x' written as 'x.2'\n");
    expectRun(run({"dup.msf", "-"}), 0, ">x\nACGT\n>x.1\nAC-T\n>y\nACGA\n>x.2\nACGG\n", "");
    // So do the other writers, and say so.
    expectRun(run({"dup.fa", "dup.nex"}), 0, "", written.err);
}

// A file may repeat one name a million times: after the first twenty renames of each kind
// one line counts the rest, and the file still holds every sequence under a name of its own.
TEST_F(MsfConversion, CountsTheRenamesOfAKindPastTheFirstTwenty) {
    std::string fasta;
    for (int i = 1; i <= 22; ++i)
        fasta +=
            ">x\nA\n>abcdefghij" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\nC\n";
    write("many.fa", fasta);
    const ZentTest::Result written = run({"many.fa", "many.phy"});
    EXPECT_EQ(written.status, 0);
    std::vector<std::string> lines;
    std::istringstream err(written.err);
    for (std::string line; std::getline(err, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 42u) << written.err;
    EXPECT_EQ(lines[0], "alnconv: warning: 'abcdefghij01' is written as 'abcdefghij' (PHYLIP "
                        "names keep 10 characters)");
    EXPECT_EQ(lines[39], "alnconv: warning: duplicate name 'x' written as 'x.20'");
    EXPECT_EQ(lines[40], "alnconv: warning: ... and 1 more duplicate name made unique");
    EXPECT_EQ(lines[41], "alnconv: warning: ... and 2 more names changed");
    const ZentTest::Result read = run({"many.phy", "-"});
    EXPECT_NE(read.out.find(">x.21\nA\n>abcdefg.21\nC\n"), std::string::npos) << read.out;
}

TEST_F(MsfConversion, AnArchiveErrorIsReportedLikeAnyFailure) {
    write("junk.msf", "hello\n");
    expectRun(run({"junk.msf", "out.fa"}), 1, "",
              "junk.msf: line 1: not an MSF file (no header line holding \"MSF:\" and \"..\")\n"
              "Failed to read data for URL: junk.msf\n");
    EXPECT_FALSE(exists("out.fa"));
}

} // namespace
