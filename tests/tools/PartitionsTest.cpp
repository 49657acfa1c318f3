// alnconv carrying NEXUS character sets to NEXUS output and to partition files.

#include "RunAlnconv.h"

#include <gtest/gtest.h>

namespace {

using ZentTest::expectRun;
using Partitions = ZentTest::AlnconvTest;

// A std::string, so that blocks can be appended with +. It must stay above withSets, which is
// built from it when the program starts, in order of definition. It ends after its tenth line, and
// the line number in droppedFar depends on that.
const std::string dnaData = "#NEXUS\n"
                            "BEGIN DATA;\n"
                            "DIMENSIONS NTAX=3 NCHAR=12;\n"
                            "FORMAT DATATYPE=DNA;\n"
                            "MATRIX\n"
                            "alpha ACGTACGTACGT\n"
                            "beta ACGTACGTACGA\n"
                            "gamma ACGTTCGTACGA\n"
                            ";\n"
                            "END;\n";

// Line 11 opens the block; the set on line 14 is dropped.
const std::string withSets = dnaData + "BEGIN SETS;\n"
                                       "CHARSET gene1 = 1-6;\n"
                                       "CHARSET 'gene 2' = 7-.;\n"
                                       "CHARSET far = 10-13;\n"
                                       "CHARSET third = 3-.\\3;\n"
                                       "END;\n";

// The text fixes both the file name and the line, so a test that expects it must write withSets as
// in.nex.
const std::string droppedFar = "alnconv: warning: 'in.nex': character set 'far' on line 14 is "
                               "dropped: column 13 is past NCHAR=12\n";

// What is left of withSets once written: '.' has become the last column, 12, and 'far' is gone.
// The step stays as it was, so 3-12\3 covers columns 3, 6, 9 and 12.
const std::string setsBlock = "BEGIN SETS;\n"
                              "CHARSET gene1 = 1-6;\n"
                              "CHARSET 'gene 2' = 7-12;\n"
                              "CHARSET third = 3-12\\3;\n"
                              "END;\n";

TEST_F(Partitions, NexusToNexusWritesTheSetsAfterTheDataEvenWithSelect) {
    write("in.nex", withSets);
    expectRun(run({"in.nex", "out.nex"}), 0, "", droppedFar);
    const std::string all = contents("out.nex");
    // The first "END;\n" closes the DATA block. Skipping its 5 characters leaves the rest of the
    // file, which must be the sets block and nothing more.
    EXPECT_EQ(all.substr(all.find("END;\n") + 5), setsBlock);
    // Selection removes rows, never columns.
    expectRun(run({"--select", "g*", "in.nex", "some.nex"}), 0, "", droppedFar);
    // "g*" matches only gamma, so NTAX falls to 1 while NCHAR stays 12 and the column ranges still
    // hold.
    const std::string some = contents("some.nex");
    EXPECT_NE(some.find("NTAX=1 NCHAR=12;"), std::string::npos) << some;
    EXPECT_EQ(some.substr(some.find("END;\n") + 5), setsBlock);
    // What was written reads back with the same sets.
    expectRun(run({"--force", "out.nex", "again.nex"}), 0, "", "");
    EXPECT_EQ(contents("again.nex"), all);
}

TEST_F(Partitions, NexusToPhylipWithEitherPartitionFile) {
    write("in.nex", withSets);
    const std::string renamed =
        "alnconv: warning: 'gene 2' is written as 'gene_2' (partition file names are words)\n";
    // The dropped set is reported before the renamed one. The expected text is compared whole, so
    // this order matters.
    expectRun(run({"in.nex", "out.phy", "--partitions", "parts.txt"}), 0, "", droppedFar + renamed);
    EXPECT_EQ(contents("parts.txt"), "DNA, gene1 = 1-6\n"
                                     "DNA, gene_2 = 7-12\n"
                                     "DNA, third = 3-12\\3\n");
    EXPECT_EQ(contents("out.phy"), "3 12\nalpha      ACGTACGTACGT\nbeta       ACGTACGTACGA\n"
                                   "gamma      ACGTTCGTACGA\n");
    // The .nex extension selects a NEXUS partition file, where quotes let 'gene 2' keep its blank.
    // -q silences the warning about 'far'.
    expectRun(run({"-q", "in.nex", "out.phy", "--partitions=parts.nex"}), 0, "", "");
    EXPECT_EQ(contents("parts.nex"), "#NEXUS\nBEGIN SETS;\n"
                                     "CHARSET gene1 = 1-6;\n"
                                     "CHARSET 'gene 2' = 7-12;\n"
                                     "CHARSET third = 3-12\\3;\n"
                                     "END;\n");
    // A type for some sets: the NEXUS file then names every set's model.
    expectRun(run({"-q", "in.nex", "out.phy", "--partitions", "typed.txt", "--partition-type",
                   "GENE1=GTR+G", "--partition-type", "third=BIN"}),
              0, "", "");
    // GENE1 on the command line finds gene1, so case does not matter in set names. gene_2 was
    // given no type and keeps DNA, the default for this data.
    EXPECT_EQ(contents("typed.txt"), "GTR+G, gene1 = 1-6\n"
                                     "DNA, gene_2 = 7-12\n"
                                     "BIN, third = 3-12\\3\n");
    // The extension counts in upper case too. Sets without a type of their own appear as GTR here,
    // where the plain text file says DNA.
    expectRun(run({"-q", "in.nex", "out.phy", "--partitions", "typed.NEX", "--partition-type",
                   "gene1=HKY"}),
              0, "", "");
    EXPECT_NE(contents("typed.NEX")
                  .find("CHARPARTITION models = HKY: gene1, GTR: 'gene 2', GTR: third;\n"),
              std::string::npos);
}

// A CHARPARTITION names the partitions; its parts are written, not the sets.
TEST_F(Partitions, ProteinPartsOfACharpartition) {
    // Part "one" refers to a character set and part "two" gives its columns directly, so both ways
    // of defining a part are covered.
    write("in.nex", "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=6;\nFORMAT DATATYPE=PROTEIN;\n"
                    "MATRIX\nprotA MKVLAA\nprotB MKVIAA\n;\nEND;\n"
                    "BEGIN ASSUMPTIONS;\ncharset first = 1-3;\n"
                    "charpartition genes = one: first, two: 4-6;\nEND;\n");
    expectRun(run({"in.nex", "out.phy", "--partitions", "p.txt"}), 0, "", "");
    // Protein data makes LG the default type. The lines carry the part names, so "first" does not
    // appear.
    EXPECT_EQ(contents("p.txt"), "LG, one = 1-3\nLG, two = 4-6\n");
    expectRun(run({"in.nex", "out.nex"}), 0, "", "");
    // NEXUS output keeps the character set as well as the partition. The reference to "first" is
    // replaced by its columns, 1-3, and the block is named SETS although the input used
    // ASSUMPTIONS.
    EXPECT_NE(contents("out.nex").find("BEGIN SETS;\nCHARSET first = 1-3;\n"
                                       "CHARPARTITION genes = one: 1-3, two: 4-6;\nEND;\n"),
              std::string::npos);
}

TEST_F(Partitions, EveryOtherTargetWarnsOnceThatTheSetsAreNotWritten) {
    // Both sets lie within the 12 columns, so no warning about a dropped set mixes with the one
    // expected. Two sets must still give a single warning.
    write("in.nex", dnaData + "BEGIN SETS;\nCHARSET a = 1-6;\nCHARSET b = 7-12;\nEND;\n");
    for (const auto& [output, title] : std::vector<std::pair<std::string, std::string>>{
             {"out.phy", "PHYLIP"}, {"out.fa", "FASTA"}, {"out.msf", "MSF"}}) {
        expectRun(run({"in.nex", output}), 0, "",
                  "alnconv: warning: the character sets of 'in.nex' are not written: " + title +
                      " files hold none (--partitions FILE writes them)\n");
    }
}

// One command line with its expected result. Status 2 goes with a misused option and the hint
// about --help, status 1 with a request that does not fit the input.
struct Refusal {
    std::vector<std::string> args;
    int status;
    std::string err;
};

// Nothing is written when the partition file cannot be what was asked for.
TEST_F(Partitions, RefusedRequestsWriteNothing) {
    write("in.nex", withSets);
    write("plain.nex", dnaData);
    const std::string usage = "Try 'alnconv --help' for more information.\n";
    // The second case needs -q to keep the warning about 'far' out of its exact error text. The
    // cases with status 2 that name in.nex go without -q and expect no such warning, because the
    // arguments are refused first.
    for (const Refusal& refusal : std::vector<Refusal>{
             {{"plain.nex", "out.phy", "--partitions", "p.txt"},
              1,
              "alnconv: 'plain.nex' holds no character sets for --partitions 'p.txt'\n"},
             {{"-q", "in.nex", "out.phy", "--partitions", "p.txt", "--partition-type", "gene3=LG"},
              1,
              "alnconv: --partition-type names 'gene3', no set of 'in.nex' written to 'p.txt'\n"},
             {{"in.nex", "out.phy", "--partition-type", "gene1=LG"},
              2,
              "alnconv: --partition-type needs --partitions FILE\n" + usage},
             {{"in.nex", "out.phy", "--partitions", "p.txt", "--partition-type", "gene1"},
              2,
              "alnconv: --partition-type takes SET=TYPE, not 'gene1'\n" + usage},
             {{"in.nex", "--partitions", "p.txt"},
              2,
              "alnconv: --partitions needs one INPUT and its OUTPUT\n" + usage}}) {
        expectRun(run(refusal.args), refusal.status, "", refusal.err);
        // The alignment must be absent too, although it could have been written without the
        // partition file.
        EXPECT_FALSE(exists("out.phy"));
        EXPECT_FALSE(exists("p.txt"));
    }
}

TEST_F(Partitions, APartitionFileThatCannotBeWrittenFails) {
    write("in.nex", withSets);
    // The folder "no" does not exist, so the request is valid and only opening the file fails. -q
    // hides warnings but not this error.
    expectRun(run({"-q", "in.nex", "out.phy", "--partitions", "no/p.txt"}), 1, "",
              "alnconv: cannot write the partition file 'no/p.txt': No such file or directory\n");
}

} // namespace
