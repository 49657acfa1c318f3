// alnconv on many files: batches into a folder, summaries of many, no input destroyed by a
// shell pattern; and the options that shape one conversion (--select given again, --quiet,
// --type).

#include "RunAlnconv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZentTest::expectRun;
using ZentTest::Result;

const char* const nexus = "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\n"
                          "FORMAT DATATYPE=DNA;\nMATRIX\nAlpha ACGT\nBeta AC-T\n;\nEND;\n";
const char* const otherNexus = "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=2;\n"
                               "FORMAT DATATYPE=DNA;\nMATRIX\nGamma AC\n;\nEND;\n";

class Batch : public ZentTest::AlnconvTest {};

// Two files of one format, as `alnconv *.nex` names them, leave the second as it was unless
// --force; an earlier output of another format is made again, and --force converts a file in
// place.
TEST_F(Batch, AShellPatternOfInputsNeverDestroysOne) {
    write("a.nex", nexus);
    write("b.nex", otherNexus);
    expectRun(shell("\"$ALNCONV\" *.nex"), 2, "",
              "alnconv: not replacing 'b.nex': it is in the input's format, NEXUS (--force "
              "replaces it; --outdir DIR converts many files)\n");
    EXPECT_EQ(contents("b.nex"), otherNexus);
    // Known by content too, and under a compression extension.
    write("b.data", otherNexus);
    EXPECT_EQ(run({"--to", "nex", "a.nex", "b.data"}).status, 2);
    EXPECT_EQ(contents("b.data"), otherNexus);

    for (int again = 0; again < 2; ++again) {
        expectRun(run({"a.nex", "out.phy"}), 0, "", "");
        expectRun(run({"a.nex", "out.fa.gz"}), 0, "", "");
    }
    expectRun(run({"--force", "a.nex", "b.nex"}), 0, "", "");
    expectRun(run({"b.nex", "-"}), 0, ">Alpha\nACGT\n>Beta\nAC-T\n", "");
    write("c.nex", "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=1 NCHAR=2;\nFORMAT "
                   "DATATYPE=DNA;\nMATRIX\nx ac\n;\nEND;\n");
    expectRun(run({"--force", "c.nex", "c.nex"}), 0, "", "");
    EXPECT_EQ(contents("c.nex").rfind("#NEXUS\n", 0), 0u);
    expectRun(run({"c.nex", "-"}), 0, ">x\nAC\n", "");
}

// Each input to DIR/STEM.EXT, the folder made; a failed input, and one whose output another
// took, do not stop the rest, and the exit status tells.
TEST_F(Batch, OutdirConvertsEveryInputAndTellsWhichFailed) {
    ASSERT_EQ(shell("mkdir x y").status, 0);
    write("x/a.fa", ">a\nAC\n>b\nA-\n");
    write("y/a.nex", nexus);
    write("b.nex.gz", "");
    ASSERT_EQ(shell("gzip -c y/a.nex >b.nex.gz && printf 'not an alignment\\n' >bad.txt").status,
              0);
    const Result batch =
        run({"--to", "phy", "-o", "out", "x/a.fa", "bad.txt", "y/a.nex", "b.nex.gz"});
    expectRun(batch, 1, "",
              "alnconv: 'bad.txt': cannot tell the format of 'bad.txt'; name it with --from "
              "(msa, msf, nex, phy, fasta or phylip-relaxed)\n"
              "alnconv: 'y/a.nex': not converted: 'out/a.phy' is written from 'x/a.fa' "
              "already\n"
              "alnconv: 2 of 4 files not converted\n");
    EXPECT_EQ(contents("out/a.phy"), "2 2\na          AC\nb          A-\n");
    EXPECT_EQ(contents("out/b.phy"), "2 4\nAlpha      ACGT\nBeta       AC-T\n");
    expectRun(run({"--outdir=out", "--to", "fasta", "y/a.nex"}), 0, "", "");
    EXPECT_EQ(contents("out/a.fa"), ">Alpha\nACGT\n>Beta\nAC-T\n");
    // Relaxed PHYLIP goes under .phy, and reads back so.
    write("long.fa", ">Sequence_long_1\nACGT\n");
    expectRun(run({"--to", "phylip-relaxed", "-o", "out", "long.fa"}), 0, "", "");
    expectRun(run({"-q", "out/long.phy", "-"}), 0, ">Sequence_long_1\nACGT\n", "");
    // Missing parents are made too, as mkdir -p makes them.
    expectRun(run({"--to", "fasta", "-o", "made/on/demand/", "x/a.fa"}), 0, "", "");
    EXPECT_EQ(contents("made/on/demand/a.fa"), ">a\nAC\n>b\nA-\n");
    // A folder that cannot be made, with the system's reason.
    expectRun(run({"--to", "phy", "-o", "bad.txt/sub", "x/a.fa"}), 1, "",
              "alnconv: cannot create 'bad.txt/sub': Not a directory\n");
    expectRun(run({"--to", "phy", "-o", "bad.txt/sub/deeper", "x/a.fa"}), 1, "",
              "alnconv: cannot create 'bad.txt/sub/deeper': Not a directory\n");
    expectRun(run({"--to", "phy", "-o", "bad.txt", "x/a.fa"}), 1, "",
              "alnconv: cannot create 'bad.txt': File exists\n");
}

TEST_F(Batch, ThreeOrMoreInputsGetASummaryEach) {
    write("a.nex", nexus);
    write("b.nex", otherNexus);
    const Result summaries = run({"a.nex", "missing.fa", "b.nex"});
    EXPECT_EQ(summaries.status, 1);
    EXPECT_EQ(summaries.out, "file:       a.nex\nformat:     NEXUS (nex)\ntype:       DNA\n"
                             "sequences:  2\nlength:     4\ntree:       no\n"
                             "names:      Alpha\n            Beta\n"
                             "\n\n"
                             "file:       b.nex\nformat:     NEXUS (nex)\ntype:       DNA\n"
                             "sequences:  1\nlength:     2\ntree:       no\n"
                             "names:      Gamma\n");
    EXPECT_EQ(summaries.err, "Failed to open URL: missing.fa\n"
                             "alnconv: 'missing.fa': cannot open 'missing.fa': No such file or "
                             "directory\n"
                             "alnconv: 1 of 3 files not read\n");
}

struct Shaped {
    std::vector<std::string> args;
    std::string out;
    std::string err;
};

// --select given again keeps what any pattern matches; -q leaves failures only; --type
// overrides the guess, which a single X makes protein.
TEST_F(Batch, SelectQuietAndTypeShapeTheConversion) {
    write("in.fa", ">HBA\nACGX\n>MBA\nACGT\n>ZZ long name\nAC-T\n");
    const Shaped cases[] = {
        {{"--select", "HB*", "--select", "MB*", "in.fa", "-"}, ">HBA\nACGX\n>MBA\nACGT\n", ""},
        {{"--select", "Q*", "--select", "R*", "in.fa", "-"},
         "",
         "alnconv: no sequence of 'in.fa' matches 'Q*' or 'R*'\n"},
        {{"--fasta-whole-header", "-q", "in.fa", "--to", "phylip-relaxed", "-"},
         "3 4\nHBA          ACGX\nMBA          ACGT\nZZ_long_name AC-T\n",
         ""},
        {{"--fasta-whole-header", "--quiet", "--select", "Q*", "in.fa", "-"},
         "",
         "alnconv: no sequence of 'in.fa' matches 'Q*'\n"},
    };
    for (const Shaped& shaped : cases)
        expectRun(run(shaped.args), shaped.out.empty() ? 1 : 0, shaped.out, shaped.err);
    for (const char* type : {"dna", "rna", "protein"}) {
        const Result summary = run({"--type", type, "in.fa"});
        const std::string shown = std::string(type) == "dna"   ? "DNA"
                                  : std::string(type) == "rna" ? "RNA"
                                                               : "protein";
        EXPECT_NE(summary.out.find("\ntype:       " + shown + "\n"), std::string::npos)
            << summary.out;
    }
    const Result guessed = run({"--select", "?BA", "in.fa", "--to", "nex", "-"});
    EXPECT_NE(guessed.out.find("DATATYPE=PROTEIN"), std::string::npos) << guessed.out;
    const Result typed = run({"--type=dna", "--select", "?BA", "in.fa", "--to", "nex", "-"});
    EXPECT_NE(typed.out.find("DATATYPE=DNA"), std::string::npos) << typed.out;
}

} // namespace
