// alnconv reading and writing strict PHYLIP through the library, and the relaxed PHYLIP
// reader offered when the strict one refuses a file.

#include "RunAlnconv.h"

#include <gtest/gtest.h>

namespace {

using ZentTest::expectRun;
using PhylipConversion = ZentTest::AlnconvTest;

const char* const treeFile = "((Alpha:0.1,Beta:0.2):0.3,Gamma:0.4);\n"
                             "3 12\n"
                             "Alpha     ACGTAC\n"
                             "GTACGT\n"
                             "Beta      ac gt ac\n"
                             "gt-c?t\n"
                             "Gamma long ACGTACGTACGT\n";

TEST_F(PhylipConversion, ToFastaAsTheReaderGivesIt) {
    write("tree.phy", treeFile);
    // Lower case comes back upper case and '?' as N; the name field is 10 characters. FASTA
    // holds neither a blank in a name nor a tree, and says so.
    expectRun(
        run({"tree.phy", "-"}), 0,
        ">Alpha\nACGTACGTACGT\n>Beta\nACGTACGT-CNT\n>Gamma_long\nACGTACGTACGT\n",
        "alnconv: warning: 'Gamma long' is written as 'Gamma_long' (a FASTA name is one "
        "word)\n"
        "alnconv: warning: the tree of 'tree.phy' is not written: FASTA files hold no tree\n");
    write("interleaved.phy", "2 12\nAlpha     ACGTAC\nBeta      ACGTAC\n\nGTACGT\nGT-CGT\n");
    expectRun(run({"interleaved.phy", "-"}), 0, ">Alpha\nACGTACGTACGT\n>Beta\nACGTACGT-CGT\n", "");
}

TEST_F(PhylipConversion, SummaryTellsOfTheTree) {
    write("tree.phy", treeFile);
    expectRun(run({"tree.phy"}), 0,
              "file:       tree.phy\n"
              "format:     PHYLIP (phy)\n"
              "type:       DNA\n"
              "sequences:  3\n"
              "length:     12\n"
              "tree:       yes\n"
              "names:      Alpha\n"
              "            Beta\n"
              "            Gamma long\n",
              "");
}

// By default no tree ahead of the data and no blank in a name, which the tree programs
// refuse; --exact writes the library's layout, which reads back as it was.
TEST_F(PhylipConversion, ToPhylipForTheTreeProgramsOrAsTheLibraryWritesIt) {
    write("tree.phy", treeFile);
    expectRun(run({"tree.phy", "--to", "phy", "-"}), 0,
              "3 12\nAlpha      ACGTACGTACGT\nBeta       ACGTACGT-CNT\nGamma_long ACGTACGTACGT\n",
              "alnconv: warning: the tree of 'tree.phy' is not written: tree programs read no "
              "tree ahead of PHYLIP data (--keep-tree writes it)\n"
              "alnconv: warning: 'Gamma long' is written as 'Gamma_long' (tree programs read "
              "PHYLIP names without blanks or ( ) [ ] : ; , ' #)\n");
    // The tree text keeps its line end, so the writer's own line end leaves an empty line.
    const std::string written = "((Alpha:0.1,Beta:0.2):0.3,Gamma:0.4);\n"
                                "\n"
                                "3 12\n"
                                "Alpha      ACGTACGTACGT\n"
                                "Beta       ACGTACGT-CNT\n"
                                "Gamma long ACGTACGTACGT\n";
    expectRun(run({"--exact", "tree.phy", "--to", "phy", "-"}), 0, written, "");
    expectRun(run({"--exact", "tree.phy", "copy.phy"}), 0, "", "");
    EXPECT_EQ(contents("copy.phy"), written);
    expectRun(run({"--exact", "copy.phy", "again.phy"}), 0, "", "");
    EXPECT_EQ(contents("again.phy"), written);
    // --keep-tree keeps only the tree.
    expectRun(run({"--keep-tree", "tree.phy", "kept.phy"}), 0, "",
              "alnconv: warning: 'Gamma long' is written as 'Gamma_long' (tree programs read "
              "PHYLIP names without blanks or ( ) [ ] : ; , ' #)\n");
    EXPECT_EQ(contents("kept.phy").rfind("((Alpha:0.1,Beta:0.2):0.3,Gamma:0.4);\n\n3 12\n", 0), 0u);
}

TEST_F(PhylipConversion, LongRowsStayOnTheirNameLine) {
    const std::string row(120, 'A');
    write("long.fa", ">a\n" + row + "\n");
    expectRun(run({"long.fa", "--to", "phy", "-"}), 0, "1 120\na          " + row + "\n", "");
}

// Every cut name is warned about, and names cut to the same text are made unique within the
// field: a PHYLIP program would refuse or mix up the sequences otherwise.
TEST_F(PhylipConversion, WarnsOfEveryCutNameAndKeepsThemUnique) {
    write("names.fa", ">Sequence01a\nACGT\n>Sequence01b\nACGT\n>Short\nAC-T\n>Sequence01a\nACGA\n");
    expectRun(run({"names.fa", "out.phy"}), 0, "",
              "alnconv: warning: 'Sequence01a' is written as 'Sequence01' (PHYLIP names keep 10 "
              "characters)\n"
              "alnconv: warning: 'Sequence01b' is written as 'Sequence.1' (PHYLIP names keep 10 "
              "characters)\n"
              "alnconv: warning: 'Sequence01a' is written as 'Sequence.2' (PHYLIP names keep 10 "
              "characters)\n");
    EXPECT_EQ(contents("out.phy"), "4 4\nSequence01 ACGT\nSequence.1 ACGT\nShort      AC-T\n"
                                   "Sequence.2 ACGA\n");
    // Relaxed PHYLIP keeps the names whole; only the exact duplicate is renamed.
    expectRun(run({"names.fa", "--to", "phylip-relaxed", "out.txt"}), 0, "",
              "alnconv: warning: duplicate name 'Sequence01a' written as 'Sequence01a.1'\n");
}

// The strict reader's chain for long.phy, whose name runs into the residues on line 2.
const char* const strictChain = "Line 2\n"
                                "Corrupt or invalid PHYLIP file: unexpected char\n"
                                "Corrupt or invalid PHYLIP file: failed reading sequence data\n"
                                "Failed to read interleaved sequences\n"
                                "PHYLIP file is corrupt or invalid\n"
                                "Failed to read PHYLIP data for URL: ";

struct Fallback {
    std::string line; // run in the test's folder
    int status;
    std::string out;
    std::string err;
};

// A file that the name or content shows as PHYLIP, that strict PHYLIP refuses and relaxed
// PHYLIP reads, is read as relaxed PHYLIP with a note; from its path, from standard input
// held whole and compressed. Named strict PHYLIP (--from phy) stays strict, with a hint.
TEST_F(PhylipConversion, AFileStrictPhylipRefusesIsReadAsRelaxedPhylip) {
    write("long.phy", "2 8\nSequence_long_1 ACGTACGT\nB ACGTACGA\n");
    const std::string fasta = ">Sequence_long_1\nACGTACGT\n>B\nACGTACGA\n";
    const std::string note = ": read as relaxed PHYLIP\n";
    const Fallback cases[] = {
        {"\"$ALNCONV\" long.phy -", 0, fasta,
         "alnconv: note: PHYLIP's reader refuses 'long.phy'" + note},
        {"\"$ALNCONV\" -q long.phy -", 0, fasta, ""},
        {"\"$ALNCONV\" - - <long.phy", 0, fasta,
         "alnconv: note: PHYLIP's reader refuses '-'" + note},
        {"xz -c long.phy >long.phy.xz && \"$ALNCONV\" long.phy.xz -", 0, fasta,
         "alnconv: note: PHYLIP's reader refuses 'long.phy.xz'" + note},
        {"\"$ALNCONV\" --from phylip-relaxed long.phy -", 0, fasta, ""},
        {"\"$ALNCONV\" --from phy long.phy -", 1, "",
         strictChain + std::string("long.phy\n") +
             "alnconv: 'long.phy' reads as relaxed PHYLIP: try --from phylip-relaxed\n"},
    };
    for (const Fallback& fallback : cases)
        expectRun(shell(fallback.line), fallback.status, fallback.out, fallback.err);
    // The summary names the format the file was read as.
    ZentTest::Result summary = run({"-q", "long.phy"});
    EXPECT_NE(summary.out.find("\nformat:     relaxed PHYLIP (phylip-relaxed)\n"),
              std::string::npos)
        << summary.out;
    // No note when the file is no relaxed PHYLIP either.
    write("bad.phy", "2 0\n");
    expectRun(run({"bad.phy", "-"}), 1, "",
              "Line 1\n"
              "Couldn't parse sequence length from header\n"
              "Failed to read PHYLIP data for URL: bad.phy\n");
}

// What the converter writes as relaxed PHYLIP under a .phy name it reads back as it wrote it.
TEST_F(PhylipConversion, ItsOwnRelaxedPhylipReadsBackWithoutNamingTheFormat) {
    write("in.fa", ">Sequence_long_1\nACGT\n>Another_long_name\nAC-T\n");
    expectRun(run({"in.fa", "--to", "phylip-relaxed", "out.phy"}), 0, "", "");
    expectRun(run({"-q", "out.phy", "-"}), 0, ">Sequence_long_1\nACGT\n>Another_long_name\nAC-T\n",
              "");
}

TEST_F(PhylipConversion, WriteFailuresAreReported) {
    write("in.fa", ">a\nACGT\n");
    expectRun(run({"in.fa", "--to", "phy", "/dev/full"}), 1, "",
              "Failed to write URL: /dev/full\n");
    expectRun(run({"in.fa", "no/dir/out.phy"}), 1, "",
              "Failed to open URL: no/dir/out.phy\n"
              "alnconv: cannot create 'no/dir/out.phy': No such file or directory\n");
}

} // namespace
