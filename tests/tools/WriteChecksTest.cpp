// What alnconv checks before it writes: residues the output's readers refuse or read as
// something else, names the output shows changed, trees the output cannot carry, --select on
// every input, and the messages that help when a read fails.

#include "RunAlnconv.h"
#include "support/MsaFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ZentTest::expectRun;
using ZentTest::Result;
using WriteChecks = ZentTest::AlnconvTest;

const std::string nexusWhy =
    "(NEXUS names hold no apostrophes, ';', '[', ']', NUL bytes or line breaks)";

struct RefusalCase {
    std::string fasta;
    std::string to;
    std::string err;
};

// Nothing is written, and the message names the sequence, the column and the character.
TEST_F(WriteChecks, ResiduesTheTargetCannotHoldAreRefused) {
    const std::string hint = " readers refuse (--replace-refused CHAR writes CHAR in its place)\n";
    const RefusalCase cases[] = {
        {">a\nACGT\n>stop\nMK*L\n", "phy",
         "alnconv: cannot write 'stop' as PHYLIP: column 3 holds '*', which PHYLIP" + hint},
        {">a\nMK*L\n", "nex",
         "alnconv: cannot write 'a' as NEXUS: column 3 holds '*', which NEXUS" + hint},
        {">a\nAC;T\n", "nex",
         "alnconv: cannot write 'a' as NEXUS: column 3 holds ';', which NEXUS" + hint},
        {">a\n[ACT\n", "phy",
         "alnconv: cannot write 'a' as PHYLIP: column 1 holds '[', which PHYLIP" + hint},
        {">a\nAC\x01T\n", "msf",
         "alnconv: cannot write 'a' as MSF: column 3 holds '\\x01', which MSF" + hint},
    };
    for (const RefusalCase& refusal : cases) {
        write("in.fa", refusal.fasta);
        expectRun(run({"in.fa", "--to", refusal.to, "out.txt"}), 1, "", refusal.err);
        EXPECT_FALSE(exists("out.txt")) << refusal.fasta;
    }
    // A blank or a '>' inside a residue row only reaches the host from a native file.
    ZentTest::MsaFileWriter::alignment({"a"}, {">CT"}, 2).write(dir, "header.msa");
    expectRun(run({"header.msa", "-"}), 1, "",
              "alnconv: cannot write 'a' as FASTA: column 1 holds '>', which FASTA" + hint);
    ZentTest::MsaFileWriter::alignment({"a"}, {"AC T"}, 2).write(dir, "blank.msa");
    expectRun(run({"blank.msa", "--to", "phylip-relaxed", "-"}), 1, "",
              "alnconv: cannot write 'a' as relaxed PHYLIP: column 3 holds '\\x20', which "
              "relaxed PHYLIP" +
                  hint);
}

TEST_F(WriteChecks, AReplacementGetsPastARefusal) {
    write("in.fa", ">a\nMK*L*\n>b\nMKVL-\n");
    expectRun(run({"in.fa", "--replace-refused", "X", "--to", "phy", "-"}), 0,
              "2 5\na          MKXLX\nb          MKVL-\n",
              "alnconv: warning: 2 residues that PHYLIP cannot hold written as 'X'\n");
    expectRun(run({"in.fa", "--replace-refused", "*", "--to", "nex", "-"}), 1, "",
              "alnconv: the replacement '*' is itself refused by NEXUS\n");
    expectRun(run({"in.fa", "--replace-refused", "XY", "out.phy"}), 2, "",
              "alnconv: --replace-refused takes one character, not 'XY'\n"
              "Try 'alnconv --help' for more information.\n");
}

// '.' and '~' are the gaps of A2M and of Easel's aligned FASTA: PHYLIP's reader would refuse
// them, NEXUS's drop them.
TEST_F(WriteChecks, FastaGapSymbolsBecomeTheTargetsGap) {
    write("in.afa", ">a\nAC.~T\n>b\nACG-T\n");
    expectRun(run({"in.afa", "--to", "phy", "-"}), 0, "2 5\na          AC--T\nb          ACG-T\n",
              "");
    expectRun(run({"in.afa", "--to", "msf", "out.msf"}), 0, "", "");
    expectRun(run({"out.msf", "-"}), 0, ">a\nAC--T\n>b\nACG-T\n", "");
}

// The names the NEXUS writer's rules change, each warned about with old and new.
TEST_F(WriteChecks, EveryChangedNameIsWarnedAbout) {
    write("names.fa", ">O'Neil\nACGT\n>a[b]c\nACGT\n>semi;colon\nACGT\n>plain\nACGT\n>a_b\nACGT\n");
    expectRun(run({"--exact", "names.fa", "out.nex"}), 0, "",
              "alnconv: warning: 'O'Neil' is written as 'ONeil' " + nexusWhy +
                  "\n"
                  "alnconv: warning: 'a[b]c' is written as 'a_b_c' " +
                  nexusWhy +
                  "\n"
                  "alnconv: warning: 'semi;colon' is written as 'semi_colon' " +
                  nexusWhy + "\n");
    // '_' is quoted and reads back as itself: no warning for it, nor for the plain name.
    expectRun(run({"--fasta-whole-header", "out.nex", "-"}), 0,
              ">ONeil\nACGT\n>a b c\nACGT\n>semi colon\nACGT\n>plain\nACGT\n>a_b\nACGT\n", "");
    write("blank.fa", ">x\nAC\n>x\nAC\n>y\nAC\n");
    for (const char* to : {"phy", "phylip-relaxed", "msf", "nex", "fasta"})
        expectRun(run({"blank.fa", "--to", to, "out.txt"}), 0, "",
                  "alnconv: warning: duplicate name 'x' written as 'x.1'\n");
}

// Exactly repeated names are written apart in both PHYLIP layouts; the programs that read
// PHYLIP would refuse or mix up the sequences otherwise.
TEST_F(WriteChecks, DuplicateNamesAreNeverWrittenTwiceToPhylip) {
    write("dup.fa", ">abcdefghij\nAC\n>abcdefghij\nAG\n>abcdefghij\nAT\n");
    expectRun(run({"dup.fa", "--to", "phy", "-"}), 0,
              "3 2\nabcdefghij AC\nabcdefgh.1 AG\nabcdefgh.2 AT\n",
              "alnconv: warning: duplicate name 'abcdefghij' written as 'abcdefgh.1'\n"
              "alnconv: warning: duplicate name 'abcdefghij' written as 'abcdefgh.2'\n");
    expectRun(run({"dup.fa", "--to", "phylip-relaxed", "-"}), 0,
              "3 2\nabcdefghij   AC\nabcdefghij.1 AG\nabcdefghij.2 AT\n",
              "alnconv: warning: duplicate name 'abcdefghij' written as 'abcdefghij.1'\n"
              "alnconv: warning: duplicate name 'abcdefghij' written as 'abcdefghij.2'\n");
}

// Thousands of names take the check for repeats through more than one pass over their
// hashes: one repeat far from its first is still found, and distinct names stay as they are.
TEST_F(WriteChecks, ARepeatAmongThousandsOfNamesIsFound) {
    std::string distinct;
    for (int i = 0; i < 5000; ++i)
        distinct += ">s" + std::to_string(i) + "\nAC\n";
    write("distinct.fa", distinct);
    expectRun(run({"distinct.fa", "--to", "phy", "out.phy"}), 0, "", "");
    write("repeat.fa", distinct + ">s17\nAC\n");
    expectRun(run({"repeat.fa", "--to", "phy", "out.phy"}), 0, "",
              "alnconv: warning: duplicate name 's17' written as 's17.1'\n");
}

struct SelectCase {
    std::string file;
    std::vector<std::string> options;
};

// The same glob on the names of every input format; MSF's reader gets it too.
TEST_F(WriteChecks, SelectWorksOnEveryInputFormat) {
    write("in.fa", ">keep_1\nACGT\n>drop\nACGA\n>keep_2\nAC-T\n");
    for (const char* made : {"in.msf", "in.nex", "in.phy"})
        ASSERT_EQ(run({"in.fa", made}).status, 0) << made;
    ASSERT_EQ(run({"in.fa", "--to", "phylip-relaxed", "in.txt"}).status, 0);
    ZentTest::MsaFileWriter::alignment({"keep_1", "drop", "keep_2"}, {"ACGT", "ACGA", "AC-T"}, 2)
        .write(dir, "in.msa");
    const SelectCase cases[] = {{"in.fa", {}},  {"in.msf", {}},
                                {"in.nex", {}}, {"in.phy", {}},
                                {"in.msa", {}}, {"in.txt", {"--from", "phylip-relaxed"}}};
    for (const SelectCase& input : cases) {
        std::vector<std::string> args = input.options;
        args.insert(args.end(), {"--select", "keep?[0-9]", input.file, "-"});
        // NEXUS reads '_' as a blank, which FASTA writes as '_' again, warned.
        Result selected = run(args);
        EXPECT_EQ(selected.status, 0) << input.file << selected.err;
        EXPECT_EQ(selected.out, ">keep_1\nACGT\n>keep_2\nAC-T\n") << input.file;
        args = input.options;
        args.insert(args.end(), {"--select", "none", input.file, "-"});
        expectRun(run(args), 1, "",
                  "alnconv: no sequence of '" + input.file + "' matches 'none'\n");
    }
}

const char* const phylipTree = "((Alpha:0.1,Beta:0.2):0.3,Gamma:0.4);\n"
                               "3 4\n"
                               "Alpha     ACGT\n"
                               "Beta      ACGA\n"
                               "Gamma     AC-T\n";

// A tree is never dropped without a word.
TEST_F(WriteChecks, ATreeTheTargetCannotCarryIsWarnedAbout) {
    write("tree.phy", phylipTree);
    for (const char* to : {"fasta", "msf", "phylip-relaxed"})
        expectRun(run({"tree.phy", "--to", to, "out.txt"}), 0, "",
                  "alnconv: warning: the tree of 'tree.phy' is not written: " +
                      std::string(to == std::string("msf")     ? "MSF"
                                  : to == std::string("fasta") ? "FASTA"
                                                               : "relaxed PHYLIP") +
                      " files hold no tree\n");
    expectRun(run({"--keep-tree", "tree.phy", "copy.phy"}), 0, "", "");
    expectRun(run({"--keep-tree", "--select", "[AB]*", "tree.phy", "part.phy"}), 0, "",
              "alnconv: warning: the tree of 'tree.phy' is not written: --select leaves out "
              "some of its sequences\n");
    EXPECT_EQ(contents("part.phy"), "2 4\nAlpha      ACGT\nBeta       ACGA\n");
    // PHYLIP knows a tree by its branch lengths: a NEXUS tree without them is not written,
    // one with them is.
    const std::string nexusData = "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=2;\n"
                                  "FORMAT DATATYPE=DNA;\nMATRIX\na AC\nb AG\n;\nEND;\n";
    write("tree.nex",
          nexusData + "BEGIN TREES;\nTRANSLATE\n  1 a,\n  2 b;\nTREE t = (1,2);\nEND;\n");
    expectRun(run({"tree.nex", "out.phy"}), 0, "",
              "alnconv: warning: the tree of 'tree.nex' is not written: PHYLIP cannot carry this "
              "tree\n");
    write("lengths.nex",
          nexusData + "begin trees;\ntranslate 1 a, 2 b;\ntree t = (1:0.5,2:0.25);\nend;\n");
    expectRun(run({"--keep-tree", "lengths.nex", "lengths.phy"}), 0, "", "");
    EXPECT_EQ(contents("lengths.phy"),
              "(1:0.5,2:0.25);\nTRANSLATE\n1 a,\n2 b;\n2 2\na          AC\nb          AG\n");
}

// The relaxed reader is suggested only when it reads the file and the strict failure was not
// about a residue strict PHYLIP refuses.
TEST_F(WriteChecks, StrictPhylipFailuresPointAtTheCause) {
    write("star.phy", "2 4\nSequence_long_1 AC*T\nB ACGA\n");
    expectRun(run({"star.phy", "-"}), 1, "",
              "Line 2\n"
              "Corrupt or invalid PHYLIP file: unexpected char\n"
              "Corrupt or invalid PHYLIP file: failed reading sequence data\n"
              "Failed to read interleaved sequences\n"
              "PHYLIP file is corrupt or invalid\n"
              "Failed to read PHYLIP data for URL: star.phy\n"
              "alnconv: 'star.phy' holds residues PHYLIP refuses: 'Sequence_long_1' has '*' in "
              "column 3\n");
    ASSERT_EQ(system(("mkdir '" + dir.file("folder.phy") + "'").c_str()), 0);
    expectRun(run({"folder.phy", "-"}), 1, "",
              "Failed to open URL: folder.phy\n"
              "alnconv: cannot open 'folder.phy': Is a directory\n");
}

// Standard output goes through a pipe to the descriptor; a descriptor that refuses the bytes
// fails the conversion, whatever the format.
TEST_F(WriteChecks, AFailedWriteToStandardOutputIsReported) {
    write("in.fa", ">a\nACGT\n>b\nACGA\n");
    for (const char* to : {"fasta", "phylip-relaxed", "phy", "nex", "msf"}) {
        Result full = ZentTest::runAlnconv({"in.fa", "--to", to, "-"}, dir.path(), "/dev/full");
        EXPECT_EQ(full.status, 1) << to;
        EXPECT_EQ(full.err, "alnconv: cannot write to standard output\n") << to;
    }
    // Appended to, not truncated: the descriptor is written where it stands.
    expectRun(shell("echo first >out.fa && \"$ALNCONV\" in.fa - >>out.fa"), 0, "", "");
    EXPECT_EQ(contents("out.fa"), "first\n>a\nACGT\n>b\nACGA\n");
}

// A pipe or a device on standard output is written through the descriptor's own path: the
// output arrives whole and as a file of the format would hold it (MSF left out: its header
// holds the minute it was written).
TEST_F(WriteChecks, StandardOutputIntoAPipeIsTheWholeFile) {
    write("big.fa",
          ">a b\n" + std::string(300000, 'A') + "\n>c\n" + std::string(300000, 'C') + "\n");
    for (const char* to : {"fasta", "phylip-relaxed", "phy", "nex"}) {
        expectRun(run({"big.fa", "--force", "--to", to, "file.out"}), 0, "", "");
        Result piped = shell(std::string("\"$ALNCONV\" big.fa --to ") + to + " - | cat");
        EXPECT_EQ(piped.status, 0) << to;
        EXPECT_EQ(piped.out, contents("file.out")) << to;
    }
}

// One huge name once cost its length on every row of relaxed PHYLIP; it now costs its length
// once, and ordinary names keep their layout (the other tests hold it byte for byte).
TEST_F(WriteChecks, RelaxedPhylipOutputGrowsWithItsInput) {
    for (std::size_t nameLength : {20000u, 200000u}) {
        std::string fasta = ">" + std::string(nameLength, 'n') + "\nACGT\n";
        for (int i = 0; i < 100; ++i)
            fasta += ">s" + std::to_string(i) + "\nACGT\n";
        write("huge.fa", fasta);
        expectRun(run({"huge.fa", "--to", "phylip-relaxed", "out.txt"}), 0, "", "");
        EXPECT_LE(contents("out.txt").size(), fasta.size() * 2) << nameLength;
    }
}

// MrBayes reads no quoted names; in its dialect every name is a bare word it reads, and the
// file still reads back here.
TEST_F(WriteChecks, MrBayesReadsItsDialect) {
    write("m.fa", ">O'Neil x\nACGTACGTAC\n>a_b\nACGTACGTAA\n>a-b\nACGTACGTTC\n>a,b\nACGAACGTAC\n"
                  ">plain\nACGTTCGTAC\n>a+b c\nACCTACGTAC\n");
    expectRun(run({"--fasta-whole-header", "--nexus-dialect", "mrbayes", "m.fa", "m.nex"}), 0, "",
              "alnconv: warning: 'O'Neil x' is written as 'ONeil_x' (MrBayes names hold letters, "
              "digits, '.' and '_')\n"
              "alnconv: warning: 'a-b' is written as 'a_b.1' (MrBayes names hold letters, "
              "digits, '.' and '_')\n"
              "alnconv: warning: 'a,b' is written as 'a_b.2' (MrBayes names hold letters, "
              "digits, '.' and '_')\n"
              "alnconv: warning: 'a+b c' is written as 'a_b_c' (MrBayes names hold letters, "
              "digits, '.' and '_')\n"
              "alnconv: warning: 1 name with '_' written unquoted, as MrBayes reads them; NEXUS "
              "readers read '_' as a blank ('a_b' -> 'a b')\n");
    EXPECT_EQ(contents("m.nex").find('\''), std::string::npos) << contents("m.nex");
    expectRun(run({"m.nex", "-"}), 0,
              ">ONeil_x\nACGTACGTAC\n>a_b\nACGTACGTAA\n>a_b.1\nACGTACGTTC\n>a_b.2\nACGAACGTAC\n"
              ">plain\nACGTTCGTAC\n>a_b_c\nACCTACGTAC\n",
              "alnconv: warning: 'ONeil x' is written as 'ONeil_x' (a FASTA name is one word)\n"
              "alnconv: warning: 'a b' is written as 'a_b' (a FASTA name is one word)\n"
              "alnconv: warning: 'a b.1' is written as 'a_b.1' (a FASTA name is one word)\n"
              "alnconv: warning: 'a b.2' is written as 'a_b.2' (a FASTA name is one word)\n"
              "alnconv: warning: 'a b c' is written as 'a_b_c' (a FASTA name is one word)\n");
    if (system("command -v mb >/dev/null 2>&1") != 0) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true")
            FAIL() << "MrBayes (mb) is not installed";
        GTEST_SKIP() << "MrBayes (mb) is not installed";
    }
    write("batch.nex", "#NEXUS\nbegin mrbayes;\n  set autoclose=yes nowarn=yes quitonerror=yes "
                       "seed=5 swapseed=5;\n  execute m.nex;\n  lset nst=1 rates=equal;\n"
                       "  mcmc ngen=100 samplefreq=50 printfreq=100 nchains=1 nruns=1 "
                       "diagnfreq=100;\n  quit;\nend;\n");
    Result mb = shell("mb batch.nex");
    EXPECT_EQ(mb.status, 0) << mb.out;
    EXPECT_NE(mb.out.find("Defining new matrix with 6 taxa and 10 characters"), std::string::npos)
        << mb.out;
    EXPECT_EQ(mb.out.find("Error"), std::string::npos) << mb.out;
}

} // namespace
