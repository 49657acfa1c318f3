// What alnconv writes for the tree programs: by default the form all of them read, with
// --for the form one of them reads where they differ, with --exact the library's layout.

#include "RunAlnconv.h"

#include <gtest/gtest.h>

namespace {

using ZentTest::expectRun;
using ConsumerForms = ZentTest::AlnconvTest;

// Lower case as MAFFT writes it, an underscore in a name, and a tree whose TRANSLATE table
// names a sequence the output renames.
const char* const mafftLike = ">Homo_sapiens\nacgt-n\n>Pan|troglodytes\nACGT-A\n>Gorilla\nacg--a\n";
// The tree's leaves are the numbers 1 to 3, which mean nothing without the TRANSLATE table, and
// 'Pan|tro' is quoted in both blocks. A test can so tell whether a renamed sequence is renamed in
// the tree as well.
const char* const treeNexus = "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=3 NCHAR=4;\n"
                              "FORMAT DATATYPE=DNA GAP=-;\nMATRIX\nC_irapeanum ACGT\n"
                              "'Pan|tro' AC-T\nGorilla ACGA\n;\nEND;\nBEGIN TREES;\n"
                              "TRANSLATE 1 C_irapeanum, 2 'Pan|tro', 3 Gorilla;\n"
                              "TREE one = ((1:0.1,2:0.2):0.05,3:0.3);\nEND;\n";

// Output and warnings are compared whole. The upper-case warning counts 2 sequences, as
// Pan|troglodytes is in upper case already.
TEST_F(ConsumerForms, NexusByDefaultIsReadByIqtreeAndMrbayes) {
    write("mafft.fa", mafftLike);
    // Names MrBayes reads (bare words), residues in upper case: each kind of change once.
    expectRun(run({"mafft.fa", "-", "--to", "nex"}), 0,
              "#NEXUS\n\nBEGIN DATA;\nDIMENSIONS  NTAX=3 NCHAR=6;\n"
              "FORMAT DATATYPE=DNA MISSING=? GAP=- ;\nMATRIX\nHomo_sapiens ACGT-N\n"
              "Pan_troglodytes ACGT-A\nGorilla ACG--A\n;\nEND;\n",
              "alnconv: warning: residues written in upper case in 2 sequences ('a' -> 'A'): "
              "IQ-TREE refuses lower-case ones in NEXUS\n"
              "alnconv: warning: 'Pan|troglodytes' is written as 'Pan_troglodytes' (MrBayes "
              "names hold letters, digits, '.' and '_')\n"
              "alnconv: warning: 1 name with '_' written unquoted, as MrBayes reads them; NEXUS "
              "readers read '_' as a blank ('Homo_sapiens' -> 'Homo sapiens')\n");
    // --for mrbayes and its older name write the same.
    for (const char* option : {"--for=mrbayes", "--nexus-dialect=mrbayes"}) {
        // With -q the warnings about changed names and residues stay away, so standard error must
        // be empty. The second round replaces m.nex and d.nex without --force, since they are
        // NEXUS and the input is FASTA.
        expectRun(run({"-q", option, "mafft.fa", "m.nex"}), 0, "", "");
        expectRun(run({"-q", "mafft.fa", "d.nex"}), 0, "", "");
        EXPECT_EQ(contents("m.nex"), contents("d.nex")) << option;
    }
}

// NEXUS reads a bare '_' as a blank, so Homo_sapiens keeps its underscore by being quoted, while
// '|' stands in a bare name as it is.
TEST_F(ConsumerForms, NexusForIqtreeQuotesAndExactKeepsTheLibrarysLayout) {
    write("mafft.fa", mafftLike);
    // The piece ends ahead of the Gorilla row: it pins the quoting and the upper case (acgt-n
    // becomes ACGT-N), and leaves the header's layout open.
    const std::string quoted = "MATRIX\n'Homo_sapiens' ACGT-N\nPan|troglodytes ACGT-A\n";
    for (const char* option : {"--for=iqtree", "--nexus-dialect=standard"}) {
        expectRun(run({"-q", option, "mafft.fa", "q.nex"}), 0, "", "");
        EXPECT_NE(contents("q.nex").find(quoted), std::string::npos) << contents("q.nex");
    }
    // No -q here, and still nothing on standard error: --exact leaves acgt-n in lower case and
    // renames nothing, so there is no change to warn about.
    expectRun(run({"--exact", "mafft.fa", "e.nex"}), 0, "", "");
    EXPECT_NE(contents("e.nex").find("MATRIX\n'Homo_sapiens' acgt-n\nPan|troglodytes ACGT-A\n"),
              std::string::npos)
        << contents("e.nex");
}

TEST_F(ConsumerForms, NexusTreesNameTheirLeavesAsTheMatrixDoes) {
    write("tree.nex", treeNexus);
    // Two steps lead to a leaf's name: 2 stands for 'Pan|tro' in the table, which the matrix
    // writes as Pan_tro, so the leaf must be Pan_tro too.
    expectRun(run({"tree.nex", "out.nex"}), 0, "",
              "alnconv: warning: 'Pan|tro' is written as 'Pan_tro' (MrBayes names hold letters, "
              "digits, '.' and '_')\n"
              "alnconv: warning: the tree's TRANSLATE table is written into its leaves ('1' -> "
              "'C_irapeanum'): IQ-TREE refuses a table of unquoted names with '_'\n");
    const std::string out = contents("out.nex");
    EXPECT_NE(out.find("\nBEGIN TREES;\nTREE one = ((C_irapeanum:0.1,Pan_tro:0.2):0.05,"
                       "Gorilla:0.3);\nEND;\n"),
              std::string::npos)
        << out;
    // It reads back with its tree, the tree's leaves the sequences' names.
    expectRun(run({"out.nex", "again.nex"}), 0, "", "");
    // A second pass changes nothing and so warns of nothing. It needs an output name not yet in
    // use, as an existing NEXUS file is not replaced from NEXUS input without --force.
    EXPECT_EQ(contents("again.nex"), out);
}

// Against the default form, the FORMAT line has no MISSING or GAP and the TREES block is left out.
// Losing the tree is a warning, and the exit status stays 0.
TEST_F(ConsumerForms, NexusForPhymlHoldsOnlyWhatPhymlReads) {
    write("tree.nex", treeNexus);
    expectRun(run({"--for", "phyml", "tree.nex", "-", "--to", "nex"}), 0,
              "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=3 NCHAR=4;\nFORMAT DATATYPE=DNA;\nMATRIX\n"
              "C_irapeanum ACGT\nPan_tro AC-T\nGorilla ACGA\n;\nEND;\n",
              "alnconv: warning: the tree of 'tree.nex' is not written: PhyML refuses a TREES "
              "block\n"
              "alnconv: warning: 'Pan|tro' is written as 'Pan_tro' (MrBayes names hold letters, "
              "digits, '.' and '_')\n");
    // A row on one line however long; the file reads back.
    const std::string row(130, 'A');
    // 130 residues a row, so that a writer breaking rows into shorter lines would fail the search
    // below, which wants name, row and line end in one piece.
    write("long.fa", ">a\n" + row + "\n>c\n" + row + "\n");
    expectRun(run({"--for=phyml", "long.fa", "long.nex"}), 0, "", "");
    EXPECT_NE(contents("long.nex").find("\na " + row + "\nc " + row + "\n;\n"), std::string::npos)
        << contents("long.nex");
    expectRun(run({"long.nex", "-"}), 0, ">a\n" + row + "\n>c\n" + row + "\n", "");
}

// Each refused character becomes one '_', so a name keeps its length: in a(b):c the ')' and the
// ':' stand together and give the two underscores of a_b__c.
TEST_F(ConsumerForms, PhylipNamesHoldNothingTheTreeProgramsRefuse) {
    write("names.fa", ">a(b):c\nACGT\n>x,y;z\nACGT\n>p#q\nACGT\n");
    const std::string why = "(tree programs read PHYLIP names without blanks or ( ) [ ] : ; , ' #)";
    // Strict PHYLIP pads names to ten columns and a blank follows, so residues start in column 12.
    // There is one warning for each renamed sequence, in the order of the input.
    expectRun(run({"names.fa", "--to", "phy", "-"}), 0,
              "3 4\na_b__c     ACGT\nx_y_z      ACGT\np_q        ACGT\n",
              "alnconv: warning: 'a(b):c' is written as 'a_b__c' " + why +
                  "\nalnconv: warning: 'x,y;z' is written as 'x_y_z' " + why +
                  "\nalnconv: warning: 'p#q' is written as 'p_q' " + why + "\n");
    // Relaxed PHYLIP pads to the longest name, here the 6 characters of a_b__c, and one blank. -q
    // silences the warnings but the names are changed all the same.
    expectRun(run({"-q", "names.fa", "--to", "phylip-relaxed", "-"}), 0,
              "3 4\na_b__c ACGT\nx_y_z  ACGT\np_q    ACGT\n", "");
    // The columns are those of the first run, with the names untouched and no warning.
    expectRun(run({"--exact", "names.fa", "--to", "phy", "-"}), 0,
              "3 4\na(b):c     ACGT\nx,y;z      ACGT\np#q        ACGT\n", "");
}

} // namespace
