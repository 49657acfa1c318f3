// alnconv reading and writing NEXUS through the library.

#include "RunAlnconv.h"

#include <gtest/gtest.h>

namespace {

using ZentTest::expectRun;
using NexusConversion = ZentTest::AlnconvTest;

// Two blocks of 4 columns make up NCHAR=8. One name is quoted with a blank and the other is bare
// with '_', so both spellings must be matched across the blocks.
const char* const interleaved = "#NEXUS\n"
                                "BEGIN DATA;\n"
                                "DIMENSIONS NTAX=2 NCHAR=8;\n"
                                "FORMAT DATATYPE=DNA INTERLEAVE;\n"
                                "MATRIX\n"
                                "'first one' ACGT\n"
                                "second_seq AC-T\n"
                                "\n"
                                "'first one' ACGT\n"
                                "second_seq ACGA\n"
                                ";\n"
                                "END;\n";

// The tree's leaves are the numbers of the TRANSLATE table, so ((1,2),3) stands for
// ((Alpha,Beta),Gamma). Tests below rely on both forms.
const char* const withTree = "#NEXUS\n"
                             "BEGIN TAXA;\n"
                             "DIMENSIONS NTAX=3;\n"
                             "TAXLABELS Alpha Beta Gamma;\n"
                             "END;\n"
                             "BEGIN DATA;\n"
                             "DIMENSIONS NTAX=3 NCHAR=4;\n"
                             "FORMAT DATATYPE=PROTEIN;\n"
                             "MATRIX\n"
                             "Alpha MKVL\n"
                             "Beta MK-L\n"
                             "Gamma MKVI\n"
                             ";\n"
                             "END;\n"
                             "BEGIN TREES;\n"
                             "TRANSLATE\n"
                             "  1 Alpha,\n"
                             "  2 Beta,\n"
                             "  3 Gamma;\n"
                             "TREE one = ((1,2),3);\n"
                             "END;\n";

TEST_F(NexusConversion, ToFastaWithInterleavedRowsStitchedByName) {
    write("small.nex", interleaved);
    // The reader takes '_' in a name for a blank, which a FASTA name cannot hold.
    const std::string warnings =
        "alnconv: warning: 'first one' is written as 'first_one' (a FASTA name is one word)\n"
        "alnconv: warning: 'second seq' is written as 'second_seq' (a FASTA name is one word)\n";
    // The second row is "AC-T" from the first block followed by "ACGA" from the second, giving
    // AC-TACGA.
    expectRun(run({"small.nex", "-"}), 0, ">first_one\nACGTACGT\n>second_seq\nAC-TACGA\n",
              warnings);
    // The same text under a .txt name must be recognised by its content and give the same rows and
    // warnings.
    write("data.txt", interleaved);
    expectRun(run({"data.txt", "out.fa"}), 0, "", warnings);
    EXPECT_EQ(contents("out.fa"), ">first_one\nACGTACGT\n>second_seq\nAC-TACGA\n");
}

TEST_F(NexusConversion, FromFastaAsTheWriterLaysItOut) {
    // The blank in "beta one" needs --fasta-whole-header to survive reading. The NEXUS writer
    // turns it into '_', and the NEXUS reader turns it back.
    write("two.fa", ">alpha\nACGT-ACGTTAGC\n>beta one\nACGTTACG--AGC\n");
    // The host always carries phylogeny data, so the tree-string line is there, empty.
    const std::string nexus = "#NEXUS\n"
                              "\n"
                              "BEGIN DATA;\n"
                              "DIMENSIONS  NTAX=2 NCHAR=13;\n"
                              "FORMAT DATATYPE=DNA MISSING=? GAP=- ;\n"
                              "MATRIX\n"
                              "alpha ACGT-ACGTTAGC\n"
                              "beta_one ACGTTACG--AGC\n"
                              ";\n"
                              "END;\n";
    expectRun(run({"--fasta-whole-header", "two.fa", "--to", "nex", "-"}), 0, nexus, "");
    expectRun(run({"--fasta-whole-header", "two.fa", "two.nex"}), 0, "", "");
    EXPECT_EQ(contents("two.nex"), nexus);
    // Without --fasta-whole-header the name would come out as beta_one with a warning, as in the
    // test above, and the round trip would not be exact.
    expectRun(run({"--fasta-whole-header", "two.nex", "-"}), 0,
              ">alpha\nACGT-ACGTTAGC\n>beta one\nACGTTACG--AGC\n", "");
}

TEST_F(NexusConversion, TreesReachTheSummaryAndTheNexusOutput) {
    write("tree.nex", withTree);
    expectRun(run({"tree.nex"}), 0,
              "file:       tree.nex\n"
              "format:     NEXUS (nex)\n"
              "type:       protein\n"
              "sequences:  3\n"
              "length:     4\n"
              "tree:       yes\n"
              "names:      Alpha\n"
              "            Beta\n"
              "            Gamma\n",
              "");
    // The tree comes back as a TREES block after the DATA block: as the library writes it with
    // --exact, by default with its leaves named inline, as IQ-TREE reads it.
    expectRun(run({"--exact", "tree.nex", "exact.nex"}), 0, "", "");
    // The text searched for starts with the end of the matrix and of the DATA block, so the match
    // also proves that nothing stands between that block and the trees.
    EXPECT_NE(contents("exact.nex")
                  .find(";\nEND;\nBEGIN TREES;\nTRANSLATE\n1 Alpha,\n2 Beta,\n3 Gamma;\n"
                        "TREE one = ((1,2),3);\nEND;\n"),
              std::string::npos)
        << contents("exact.nex");
    // The warning goes to the error stream while the status stays 0. Its example is the table's
    // first entry, '1' -> 'Alpha', though all three leaves are replaced.
    expectRun(run({"tree.nex", "copy.nex"}), 0, "",
              "alnconv: warning: the tree's TRANSLATE table is written into its leaves ('1' -> "
              "'Alpha'): IQ-TREE refuses a table of unquoted names with '_'\n");
    const std::string copy = contents("copy.nex");
    // rfind from position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(copy.rfind("#NEXUS\n\nBEGIN DATA;\n", 0), 0u) << copy;
    EXPECT_NE(copy.find(";\nEND;\nBEGIN TREES;\nTREE one = ((Alpha,Beta),Gamma);\nEND;\n"),
              std::string::npos)
        << copy;
    // The source's FORMAT line gives only DATATYPE; the writer adds MISSING and GAP itself.
    EXPECT_NE(copy.find("FORMAT DATATYPE=PROTEIN MISSING=? GAP=- ;\nMATRIX\nAlpha MKVL\n"),
              std::string::npos)
        << copy;
    // The copy holds the tree again, which FASTA cannot carry.
    expectRun(
        run({"copy.nex", "-"}), 0, ">Alpha\nMKVL\n>Beta\nMK-L\n>Gamma\nMKVI\n",
        "alnconv: warning: the tree of 'copy.nex' is not written: FASTA files hold no tree\n");
}

TEST_F(NexusConversion, FailuresPrintTheReadersChain) {
    write("bad.nex", "#NEXUS\nBEGIN DATA;\nDIMENSIONS NCHAR=4;\nEND;\n");
    expectRun(run({"bad.nex", "out.fa"}), 1, "",
              "Line 3\n"
              "Error parsing DIMENSIONS line: cannot find NTAX\n"
              "Failed to parse DIMENSIONS line for data block\n"
              "Failed to read DATA/CHARACTERS block\n"
              "Failed to read data for URL: bad.nex\n");
    EXPECT_FALSE(exists("out.fa"));
    write("plain.nex", "hello\n");
    expectRun(run({"plain.nex"}), 1, "",
              "Line 1\n"
              "Incorrect file header for URL: plain.nex\n");
}

} // namespace
