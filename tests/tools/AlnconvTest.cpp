// alnconv end to end: the built program run on small files, its standard output, standard
// error and exit status compared whole.

#include "RunAlnconv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>

namespace {

using ZentTest::Result;
using Args = std::vector<std::string>;

// The second line of standard error after a usage error; the test puts the problem's line ahead of
// it.
const char* const usageHint = "Try 'alnconv --help' for more information.\n";

// Alpha has a second word in its header and its residues on two lines, 6 and 6, so one input tries
// both the cutting of names and the joining of lines. All three rows come to 12 columns.
const char* const threeRows =
    ">Alpha one\nACGTAC\nGTACGT\n>Beta\nACGT-CGTACGT\n>Gamma\nACGTACGTAC-T\n";

using ZentTest::expectRun;
using AlnconvRun = ZentTest::AlnconvTest;

TEST_F(AlnconvRun, HelpAndVersion) {
    for (const char* option : {"--help", "-h"}) {
        Result help = run({option});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, "");
        // rfind from position 0 can match only at the very start, so this is a test for a prefix.
        // The options and formats in the rest of the text are held against the manual page and the
        // README further down.
        EXPECT_EQ(help.out.rfind("Usage: alnconv [OPTIONS] INPUT [OUTPUT]\n", 0), 0u) << help.out;
    }
    for (const char* option : {"--version", "-V"})
        expectRun(run({option}), 0, "alnconv " ZENT_VERSION "\n", "");
}

// problem is the middle of the message only; the test adds the program's name before it and the
// hint after it.
struct UsageCase {
    Args args;
    std::string problem;
};

TEST_F(AlnconvRun, UsageErrorsExitWithTwoBeforeTouchingAnyFile) {
    // The input exists and reads well, so status 2 has to come from the arguments.
    write("in.fa", threeRows);
    // The names that can be given to --from, without msa, which is read but not written. Several
    // messages below repeat this list, so a new output format changes it here once.
    const std::string writable = "msf, nex, phy, clustal, stockholm, fasta or phylip-relaxed";
    const std::string others =
        "; other names: nexus, nexusnon, paup, paupnon, phylip, phylips, "
        "phylipnon, phylip3, aln, clustalw, sto, stk, pfam, fa, afa, pearson";
    // Some values are valid elsewhere: paup is another name of a format but no program for --for,
    // and iqtree is a program but no NEXUS dialect.
    const UsageCase cases[] = {
        {{}, "missing INPUT"},
        {{"--to", "fasta", "in.fa", "a.fa", "b.fa"},
         "too many arguments (--outdir DIR converts many files)"},
        {{"--outdir", "out", "in.fa"}, "--outdir needs --to FORMAT"},
        {{"-o"}, "option '-o' needs a value"},
        {{"--type", "dan", "in.fa"}, "unknown sequence type 'dan' (dna, rna or protein)"},
        {{"--for", "paup", "in.fa", "out.nex"},
         "unknown program 'paup' for --for (iqtree, raxml, phyml or mrbayes)"},
        {{"--nexus-dialect", "iqtree", "in.fa", "out.nex"},
         "unknown NEXUS dialect 'iqtree' (standard or mrbayes)"},
        {{"--for", "phyml", "--nexus-dialect", "mrbayes", "in.fa", "out.nex"},
         "--for and --nexus-dialect exclude each other"},
        {{"--exact", "--for", "raxml", "in.fa", "out.phy"}, "--for and --exact exclude each other"},
        {{"--bogus", "in.fa"}, "unknown option '--bogus'"},
        {{"in.fa", "-x"}, "unknown option '-x'"},
        {{"in.fa", "--from"}, "option '--from' needs a value"},
        {{"--from", "xyz", "in.fa"},
         "unknown input format 'xyz' (choose msa, msf, nex, phy, clustal, stockholm, "
         "fasta or phylip-relaxed" +
             others + ")"},
        {{"--to", "msa", "in.fa", "out.fa"}, "cannot write MSA files (choose " + writable + ")"},
        {{"--to=xyz", "in.fa", "-"}, "unknown output format 'xyz' (" + writable + others + ")"},
        {{"in.fa", "out.msa"}, "cannot write MSA files (choose " + writable + ")"},
        {{"in.fa", "out.txt"},
         "cannot tell the format of 'out.txt' from its name; choose one with --to (" + writable +
             ")"},
        {{"--to", "fasta", "in.fa"}, "--to needs an OUTPUT"},
    };
    for (const UsageCase& usage : cases) {
        // Standard error is compared whole, so a case passes only if its one problem is reported
        // and nothing else is said.
        expectRun(run(usage.args), 2, "", "alnconv: " + usage.problem + "\n" + usageHint);
        // out.fa is the output that the "--to msa" case names; there it shows that the refusal
        // comes before the file is made.
        EXPECT_FALSE(exists("out.fa"));
    }
}

TEST_F(AlnconvRun, FastaToStandardOutputAndToFiles) {
    write("in.fa", threeRows);
    // The name is the header's first word; asked to, the whole line, blanks written as they
    // are in FASTA and as '_' in relaxed PHYLIP, warned.
    const std::string fasta = ">Alpha\nACGTACGTACGT\n>Beta\nACGT-CGTACGT\n>Gamma\nACGTACGTAC-T\n";
    // With "-" there is no file name to tell the format, and without --to the output is FASTA; the
    // next run names it and must print the same.
    expectRun(run({"in.fa", "-"}), 0, fasta, "");
    expectRun(run({"in.fa", "--to", "fasta", "-"}), 0, fasta, "");
    expectRun(run({"in.fa", "out.afa"}), 0, "", "");
    EXPECT_EQ(contents("out.afa"), fasta);
    expectRun(run({"--fasta-whole-header", "in.fa", "-"}), 0,
              ">Alpha one\nACGTACGTACGT\n>Beta\nACGT-CGTACGT\n>Gamma\nACGTACGTAC-T\n", "");

    // The names fill a column as wide as the longest plus one blank: Alpha_one has 9 characters,
    // so Beta is followed by 6 blanks and Gamma by 5.
    const std::string relaxed = "3 12\nAlpha_one ACGTACGTACGT\nBeta      ACGT-CGTACGT\n"
                                "Gamma     ACGTACGTAC-T\n";
    const std::string warning = "alnconv: warning: 'Alpha one' is written as 'Alpha_one' "
                                "(relaxed PHYLIP names hold no blanks or NUL bytes)\n";
    expectRun(run({"--to=phylip-relaxed", "--fasta-whole-header", "in.fa", "-"}), 0, relaxed,
              warning);
    // The same conversion with the options after the input and --to apart from its value. The name
    // out.txt tells no format, so --to has to.
    expectRun(run({"in.fa", "--fasta-whole-header", "--to", "phylip-relaxed", "out.txt"}), 0, "",
              warning);
    EXPECT_EQ(contents("out.txt"), relaxed);
    // Reading the file back keeps the '_': the blank it replaced is not restored.
    expectRun(run({"--from", "phylip-relaxed", "out.txt", "-"}), 0,
              ">Alpha_one\nACGTACGTACGT\n>Beta\nACGT-CGTACGT\n>Gamma\nACGTACGTAC-T\n", "");
}

TEST_F(AlnconvRun, FastaIsKnownByItsFirstByteAndTheNamedFormatWins) {
    // The extension tells nothing and the file opens with an empty line, so the '>' must be found
    // past the line break.
    write("seqs.txt", "\n>a\nAC\n>b\nA-\n");
    expectRun(run({"seqs.txt", "-"}), 0, ">a\nAC\n>b\nA-\n", "");
    // The extension says MSA and the content is FASTA; --from has to decide, or the wrong reader
    // would get the file.
    write("seqs.msa", ">a\nAC\n");
    expectRun(run({"--from", "fasta", "seqs.msa", "-"}), 0, ">a\nAC\n", "");
}

TEST_F(AlnconvRun, SummaryOfAFile) {
    std::string text;
    // Seven sequences are two more than the summary lists: it prints five names and "... 2 more".
    // The length of 6 counts the gap in MKVL-E as a column.
    for (int i = 1; i <= 7; ++i)
        text += ">seq " + std::to_string(i) + " description\nMKVL-E\n";
    write("prot.fasta", text);
    expectRun(run({"--fasta-whole-header", "prot.fasta"}), 0,
              "file:       prot.fasta\n"
              "format:     FASTA (fasta)\n"
              "type:       protein\n"
              "sequences:  7\n"
              "length:     6\n"
              "tree:       no\n"
              "names:      seq 1 description\n"
              "            seq 2 description\n"
              "            seq 3 description\n"
              "            seq 4 description\n"
              "            seq 5 description\n"
              "            ... 2 more\n",
              "");
    write("rna.fa", ">r\nACGU\n");
    Result rna = run({"rna.fa"});
    EXPECT_EQ(rna.status, 0);
    // The U makes the type RNA. The line breaks at both ends of the text searched for make it
    // match a whole line.
    EXPECT_NE(rna.out.find("\ntype:       RNA\n"), std::string::npos) << rna.out;
}

TEST_F(AlnconvRun, AReadFailurePrintsTheChainAndWritesNothing) {
    write("bad.fa", ">Alpha\nACGTAC\n>Beta\nACG\n");
    expectRun(run({"bad.fa", "out.phy"}), 1, "",
              "Line 4\n"
              "Sequences differ in length: 'Beta' (line 3) has 3 residues, 'Alpha' has 6\n"
              "Failed to read FASTA data for URL: bad.fa\n");
    // The reader must fail before the output is opened, or an empty out.phy would be left behind.
    EXPECT_FALSE(exists("out.phy"));
    expectRun(run({"bad.fa"}), 1, "",
              "Line 4\n"
              "Sequences differ in length: 'Beta' (line 3) has 3 residues, 'Alpha' has 6\n"
              "Failed to read FASTA data for URL: bad.fa\n");
    // A file that cannot be opened: the reader's chain, then the system's reason.
    expectRun(run({"missing.fa", "-"}), 1, "",
              "Failed to open URL: missing.fa\n"
              "alnconv: cannot open 'missing.fa': No such file or directory\n");
}

// The aligners' files convert as they are, by content or extension; of several Stockholm
// alignments the first is converted, with a warning of those left.
TEST_F(AlnconvRun, ClustalAndStockholmConvertAndSayWhatIsLeft) {
    // The extension tells nothing, so the first line has to. The '.' in x is a gap and comes out
    // as '-', and the line of conservation marks must not be taken for a row.
    write("aligned.txt", "CLUSTAL W (1.83) multiple sequence alignment\n\nx AC.GT\ny ACUGU\n"
                         "  ** * \n");
    expectRun(run({"aligned.txt", "-"}), 0, ">x\nAC-GT\n>y\nACUGU\n", "");
    // The third alignment is a header line alone, without rows or "//", and still counts: 3 in
    // all, 2 after the first.
    write("pfam.sth", "# STOCKHOLM 1.0\n#=GF ID a\nx ACgu\n//\n# STOCKHOLM 1.0\nz A\n//\n"
                      "# STOCKHOLM 1.0\n");
    expectRun(run({"pfam.sth", "out.aln"}), 0, "",
              "alnconv: warning: Read the first of 3 alignments, not the 2 after it, in URL: "
              "pfam.sth\n");
    // The residues keep their case. With a single row each column agrees with itself, so all four
    // are marked '*', set under the residues by 7 blanks.
    EXPECT_EQ(contents("out.aln"),
              "CLUSTAL multiple sequence alignment\n\n\nx      ACgu\n       ****\n");
}

// A Stockholm tree travels as a NEXUS tree does: the summary shows it, the formats that hold
// trees write it, the others warn that it is left out.
TEST_F(AlnconvRun, StockholmTreesTravelAsNexusTreesDo) {
    // The tree is spread over two NH lines, which are joined without a blank: "((x:0.5,y:0.5):1,"
    // and "z:2);" make one tree. The TN line gives it the name t.
    write("tree.sto", "# STOCKHOLM 1.0\n#=GF TN t\n#=GF NH ((x:0.5,y:0.5):1,\n#=GF NH z:2);\n"
                      "x MKVL\ny MK-L\nz MKVI\n//\n");
    expectRun(run({"tree.sto"}), 0,
              "file:       tree.sto\n"
              "format:     Stockholm (stockholm)\n"
              "type:       protein\n"
              "sequences:  3\n"
              "length:     4\n"
              "tree:       yes\n"
              "names:      x\n"
              "            y\n"
              "            z\n",
              "");
    expectRun(run({"tree.sto", "copy.sto"}), 0, "", "");
    // The copy has the tree on one line and an empty line before the rows, so it differs from the
    // input although it says the same.
    EXPECT_EQ(contents("copy.sto"), "# STOCKHOLM 1.0\n#=GF TN t\n#=GF NH ((x:0.5,y:0.5):1,z:2);\n"
                                    "\nx MKVL\ny MK-L\nz MKVI\n//\n");
    expectRun(run({"tree.sto", "out.nex"}), 0, "", "");
    // Only the end of one block and the whole trees block are searched for; the name from the TN
    // line becomes the tree's name in NEXUS.
    EXPECT_NE(
        contents("out.nex").find("END;\nBEGIN TREES;\nTREE t = ((x:0.5,y:0.5):1,z:2);\nEND;\n"),
        std::string::npos)
        << contents("out.nex");
    expectRun(run({"tree.sto", "out.phy"}), 0, "",
              "alnconv: warning: the tree of 'tree.sto' is not written: tree programs read no "
              "tree ahead of PHYLIP data (--keep-tree writes it)\n");
    // The counts, 3 sequences of 4 columns, must be the first bytes of the file, which shows that
    // no tree stands ahead of them.
    EXPECT_EQ(contents("out.phy").rfind("3 4\n", 0), 0u) << contents("out.phy");
    expectRun(run({"--keep-tree", "tree.sto", "kept.phy"}), 0, "", "");
    // With --keep-tree the tree comes before the counts, and the run gives no warning.
    EXPECT_EQ(contents("kept.phy").rfind("((x:0.5,y:0.5):1,z:2);\n3 4\n", 0), 0u)
        << contents("kept.phy");
    expectRun(run({"tree.sto", "out.msf"}), 0, "",
              "alnconv: warning: the tree of 'tree.sto' is not written: MSF files hold no tree\n");
    // And back: a NEXUS tree reaches Stockholm.
    expectRun(run({"out.nex", "back.sto"}), 0, "", "");
    // Compared with copy.sto and not with tree.sto, whose tree is laid out on two lines. Equal
    // files mean that the tree and its name came through NEXUS unchanged.
    EXPECT_EQ(contents("back.sto"), contents("copy.sto"));
}

TEST_F(AlnconvRun, AnInputNoFormatKnows) {
    write("notes.txt", "just some text\n");
    // The arguments are in order and only the content is unknown, so the status is 1, not the 2 of
    // a usage error, and no hint follows.
    expectRun(run({"notes.txt", "-"}), 1, "",
              "alnconv: cannot tell the format of 'notes.txt'; name it with --from (msa, msf, "
              "nex, phy, clustal, stockholm, fasta or phylip-relaxed)\n");
    // No reader is picked for a missing .txt, so only the system's reason is printed; missing.fa,
    // known by its extension, gets the reader's line ahead of it.
    expectRun(run({"missing.txt"}), 1, "",
              "alnconv: cannot open 'missing.txt': No such file or directory\n");
}

TEST_F(AlnconvRun, WriteFailuresExitWithOne) {
    write("in.fa", ">a\nAC\n");
    // /dev/full opens like any file and then refuses each write as a full disk would, so the
    // failure comes from writing and not from opening. --to is needed because the path has no
    // extension.
    expectRun(run({"in.fa", "--to", "fasta", "/dev/full"}), 1, "",
              "Failed to write URL: /dev/full\n");
    // Each failure to make the file, with the system's reason, compressed or not.
    for (const std::string output : {"no/such/dir/out.fa", "no/such/dir/out.fa.gz"})
        expectRun(run({"in.fa", output}), 1, "",
                  "Failed to open URL: " + output + "\nalnconv: cannot create '" + output +
                      "': No such file or directory\n");
    // A plain file where a directory is needed gives "Not a directory". The folder's name ends in
    // .fa, so its format is known and the failure comes from opening it.
    write("file", "");
    ASSERT_EQ(shell("mkdir folder.fa").status, 0);
    expectRun(run({"in.fa", "file/out.fa"}), 1, "",
              "Failed to open URL: file/out.fa\nalnconv: cannot create 'file/out.fa': Not a "
              "directory\n");
    expectRun(run({"in.fa", "folder.fa"}), 1, "",
              "Failed to open URL: folder.fa\nalnconv: cannot create 'folder.fa': Is a "
              "directory\n");

    // Standard output itself is the full device here, so there is no output to compare, only the
    // status and the error. The converted data and the summary must both notice the failed write.
    Result full = ZentTest::runAlnconv({"in.fa", "-"}, dir.path(), "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "alnconv: cannot write to standard output\n");
    Result summary = ZentTest::runAlnconv({"in.fa"}, dir.path(), "/dev/full");
    EXPECT_EQ(summary.status, 1);
    EXPECT_EQ(summary.err, "alnconv: cannot write to standard output\n");
}

TEST_F(AlnconvRun, AnEmptyAlignmentIsNotWritten) {
    // Two headers without residues agree in length, 0, so no reader's chain is printed; the
    // refusal comes from the program, with status 1.
    write("empty.fa", ">a\n>b\n");
    expectRun(run({"empty.fa", "-"}), 1, "",
              "alnconv: 'empty.fa' holds no residues: nothing to write\n");
}

// The options a text names: words of one or two '-' and letters, after a blank or a
// bracket.
std::set<std::string> optionsIn(const std::string& text) {
    std::set<std::string> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // The byte before must be a blank, a comma or an opening bracket, so the '-' inside a word
        // such as phylip-relaxed opens no option.
        bool starts = i == 0 || std::string(" \t\n,[(").find(text[i - 1]) != std::string::npos;
        // end is where the first letter must stand, after one '-' or two; a lone "-" for standard
        // output has none there and is passed over.
        std::size_t end = i + (text[i + 1] == '-' ? 2 : 1);
        if (!starts || text[i] != '-' || end >= text.size() ||
            !std::isalpha(static_cast<unsigned char>(text[end])))
            continue;
        while (end < text.size() &&
               (std::isalpha(static_cast<unsigned char>(text[end])) || text[end] == '-'))
            ++end;
        found.insert(text.substr(i, end - i));
        // The loop's own step then skips the byte that ended the word. It is still seen as the
        // byte before the next one, so in "-h,--help" both are found.
        i = end;
    }
    return found;
}

// The first word of each indented line under "Formats:" in --help.
std::vector<std::string> formatsIn(const std::string& help) {
    std::vector<std::string> names;
    // 10 is the length of the heading with its two line breaks, so reading begins at the first
    // format's line. The heading must be in the text.
    std::istringstream lines(help.substr(help.find("\nFormats:\n") + 10));
    std::string line;
    // The first line that is not indented ends the list. Of "  msa  text" the name is what lies
    // between the indent and the next blank, "msa".
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0)
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
    return names;
}

// The names under "The formats also go by", each line's after its format's.
std::vector<std::string> otherNamesIn(const std::string& help) {
    std::vector<std::string> names;
    std::istringstream lines(help.substr(help.find("\nThe formats also go by")));
    std::string line;
    // The text starts at the line break before the heading, so the first getline takes an empty
    // line and the second the heading itself.
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
        // The first 18 columns hold the format's own name and are skipped; substr throws if a line
        // is shorter than that.
        std::istringstream words(line.substr(18));
        std::string word;
        while (words >> word)
            names.push_back(word.substr(0, word.find(',')));
    }
    return names;
}

// Every option --help names is in the manual page, and every option the page names is in
// --help; so are the format names.
TEST(AlnconvManual, AgreesWithHelp) {
    ZentTest::TempDir dir;
    Result help = ZentTest::runAlnconv({"--help"}, dir.path());
    ASSERT_EQ(help.status, 0);
    const std::string page = ZentTest::readFile(ZentTest::sourceDir() + "/tools/alnconv.1");
    ASSERT_FALSE(page.empty()) << "tools/alnconv.1 is missing";
    EXPECT_EQ(page.rfind(".TH ALNCONV 1 ", 0), 0u);
    // The page writes a hyphen as "\-".
    std::string plainPage;
    // Drops a backslash only where a '-' follows it, so "\-\-to" becomes "--to" and optionsIn can
    // read the page as it reads the help; other escapes stay.
    for (std::size_t i = 0; i < page.size(); ++i)
        if (!(page[i] == '\\' && i + 1 < page.size() && page[i + 1] == '-'))
            plainPage += page[i];
    const std::set<std::string> helpOptions = optionsIn(help.out);
    EXPECT_EQ(helpOptions, optionsIn(plainPage));
    // The fixed list catches what the comparison above cannot: an option gone from both the help
    // and the page. A new option has to be added in all three places.
    EXPECT_EQ(helpOptions, (std::set<std::string>{"--from",
                                                  "--to",
                                                  "-o",
                                                  "--outdir",
                                                  "--force",
                                                  "--select",
                                                  "--type",
                                                  "--fasta-whole-header",
                                                  "--stockholm-wrap",
                                                  "--nexus-dialect",
                                                  "--for",
                                                  "--exact",
                                                  "--keep-tree",
                                                  "--partitions",
                                                  "--partition-type",
                                                  "--replace-refused",
                                                  "-q",
                                                  "--quiet",
                                                  "-h",
                                                  "--help",
                                                  "-V",
                                                  "--version"}));
    const std::vector<std::string> formats = formatsIn(help.out);
    // The count also guards the loop below, which would pass without checking a thing if the
    // help's layout changed and no names were found.
    EXPECT_EQ(formats.size(), 8u) << help.out;
    for (const std::string& format : formats)
        EXPECT_NE(plainPage.find(".B " + format + "\n"), std::string::npos) << format;
    for (const std::string& name : otherNamesIn(help.out))
        EXPECT_TRUE(plainPage.find(" " + name + " ") != std::string::npos ||
                    plainPage.find(" " + name + "\n") != std::string::npos)
            << name;
}

// The README's alnconv section names every option that changes a conversion, every format
// and every other name of one, as --help does.
TEST(AlnconvReadme, AgreesWithHelp) {
    ZentTest::TempDir dir;
    Result help = ZentTest::runAlnconv({"--help"}, dir.path());
    ASSERT_EQ(help.status, 0);
    const std::string readme = ZentTest::readFile(ZentTest::sourceDir() + "/README.md");
    const std::size_t start = readme.find("\n## alnconv\n");
    ASSERT_NE(start, std::string::npos) << "README.md has no alnconv section";
    // The search for the next heading starts one byte on, so that it does not find this one again.
    // If no heading follows, find gives npos and the length is cut to the end of the file.
    const std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
    for (const std::string& option : optionsIn(help.out)) {
        // Short options are left out, and so are the two that only print something about the
        // program.
        if (option.rfind("--", 0) == 0 && option != "--help" && option != "--version") {
            EXPECT_NE(section.find(option), std::string::npos) << option;
        }
    }
    for (const std::string& format : formatsIn(help.out))
        EXPECT_NE(section.find("`" + format + "`"), std::string::npos) << format;
    for (const std::string& name : otherNamesIn(help.out))
        EXPECT_NE(section.find("`" + name + "`"), std::string::npos) << name;
}

} // namespace
