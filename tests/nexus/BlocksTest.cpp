/*
 * Checks how the NEXUS reader handles TREES, TAXA and DATA blocks, mainly which tree text it keeps
 * and which sequences that text selects. Most tests build a small document in memory, write it to
 * a temporary directory and read it with a reader they own, so that its tree text, label list and
 * dimensions can be compared next to the finished alignment. A table of cases covers the matching
 * of tree labels against sequence names. The last tests read files from the source tree through
 * the shared helper and look at the resulting alignment alone.
 */
#include "NexusTestSupport.h"

#include "nexus/NexusReader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace NexusTest;
using Indices = std::vector<std::int32_t>;

// Splits the two names at the first blank, so neither may contain one, not even inside quotes. "a
// b" gives the rows "a ACGT" and "b AC-T". Without a blank, find returns npos, npos + 1 wraps to
// 0, and both rows get the whole string as their name.
std::string matrixOf(const std::string& names) {
    // The first line, "#NEXUS" plus its newline, is seven characters long. Tests that put another
    // block in front cut it off with substr(7), so a change here must keep that length.
    std::string document = "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\n"
                           "FORMAT DATATYPE=DNA;\nMATRIX\n";
    std::size_t space = names.find(' ');
    document += names.substr(0, space) + " ACGT\n" + names.substr(space + 1) + " AC-T\n;\nEND;\n";
    return document;
}

// Reads a document with a reader of our own, to see its fields afterwards.
struct TreeReading {
    // Reading is finished when the constructor returns. A test therefore looks at reader.failed
    // before anything else.
    explicit TreeReading(const std::string& text)
        : path(dir.write("t.nex", text)), reader(path.c_str(), &context) {
        model.accept(reader);
    }
    // Dereferences the alignment, which is null after a failed read. Tests stop with ASSERT_FALSE
    // on reader.failed before calling this.
    const Vorn::PhyData& phyData() const { return *model.getAlignment()->getPhyData(); }

    // The order of these members matters, as they are initialised in declaration order: path needs
    // dir to write the file, and reader takes a pointer into path and the address of context.
    // Destruction runs backwards, so path and context outlive the reader that was given them.
    ZentTest::TempDir dir;
    std::string path;
    cmn::OpContext context;
    Zent::Nexus::NexusReader reader;
    Vorn::AlignModel model;
};

TEST(TreesBlock, WorkedExample) {
    TreeReading reading(matrixOf("alpha beta") + "BEGIN TREES;\n"
                                                 "\tTRANSLATE\n"
                                                 "\t\t1 alpha,\n"
                                                 "\t\t2 beta;\n"
                                                 "  TREE one = (1,2);\n"
                                                 "END;\n");
    ASSERT_FALSE(reading.reader.failed);
    // One blank between the lines keeps the text a readable command sequence.
    EXPECT_EQ(reading.reader.trees().treeText(),
              "TRANSLATE 1 alpha, 2 beta; TREE one = (1,2); END;");
    // Only the labels are listed, without the keys 1 and 2 that the tree itself uses.
    EXPECT_EQ(reading.reader.trees().translateNames(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(reading.phyData().getTreeString(),
              "TRANSLATE 1 alpha, 2 beta; TREE one = (1,2); END;");
    EXPECT_EQ(reading.phyData().getSelSeqInd(), (Indices{0, 1}));
}

// Collecting starts at TRANSLATE, so the TITLE line, though inside the block, is missing from the
// tree text.
TEST(TreesBlock, LinesBeforeTranslateAreNotCollected) {
    TreeReading reading(matrixOf("a b") + "BEGIN TREES;\nTITLE Trees1;\nTRANSLATE 1 a, 2 b;\n"
                                          "TREE t = (1,2);\nEND;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.reader.trees().treeText(), "TRANSLATE 1 a, 2 b; TREE t = (1,2); END;");
    // The entries on the TRANSLATE line itself select like entries of their own lines.
    EXPECT_EQ(reading.reader.trees().translateNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reading.phyData().getSelSeqInd(), (Indices{0, 1}));
}

// Without a table, the leaves name the sequences.
TEST(TreesBlock, WithoutTranslateTheLeavesSelect) {
    TreeReading reading(matrixOf("a b_c") + "BEGIN TREES;\nTITLE no table;\n"
                                            "TREE t = ((b_c:1,x:2),a:3);\nEND;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.reader.trees().treeText(), "TREE t = ((b_c:1,x:2),a:3); END;");
    // Labels come in the order of the leaves, with '_' read as a blank and branch lengths dropped.
    // The selection below is in matrix order instead: "a" is sequence 0 although its leaf is last,
    // and "x" matches nothing.
    EXPECT_EQ(reading.reader.trees().translateNames(), (std::vector<std::string>{"b c", "x", "a"}));
    EXPECT_EQ(reading.phyData().getSelSeqInd(), (Indices{0, 1}));
}

struct SelectionCase {
    // Also serves as the suffix of the generated test name, so it must be unique and consist of
    // letters and digits.
    const char* title;
    const char* names;
    // Must end the table with ';' and a newline, because the test appends the TREE line directly.
    std::string translate;
    std::vector<std::string> translateNames;
    Indices selected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SelectionCase. Without it, a failure would show the parameter as raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.title;
}

class SelectionTest : public ::testing::TestWithParam<SelectionCase> {};

// A sequence is selected when its name is a prefix of an entry, not the other way round: "a"
// matches "alpha", but "alphabet" does not match "alp". Indices are grouped by sequence, one for
// each matching entry. With sequences "a b" and entries a, ab, b, sequence 0 matches twice and
// sequence 1 once, giving 0, 0, 1.
TEST_P(SelectionTest, EntriesBeginningWithASequenceNameSelectIt) {
    const SelectionCase& c = GetParam();
    TreeReading reading(matrixOf(c.names) + "BEGIN TREES;\nTRANSLATE\n" + c.translate +
                        "TREE t = (1,2);\nEND;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.reader.trees().translateNames(), c.translateNames);
    // Tree text alone does not make the data set: in NoEntryMatches there is a TREE line, yet
    // isSet() is false because nothing is selected.
    EXPECT_EQ(reading.phyData().isSet(), !c.selected.empty());
    EXPECT_EQ(reading.phyData().getSelSeqInd(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    TreesBlock, SelectionTest,
    ::testing::Values(
        SelectionCase{"NoEntryMatches", "a b", "1 x,\n2 y;\n", {"x", "y"}, {}},
        // The entry's label is read as the matrix reads names: '_' is a blank there too.
        SelectionCase{"UnderscoresReadAsTheMatrixReadsThem",
                      "Homo_sapiens b",
                      "1 Homo_sapiens;\n",
                      {"Homo sapiens"},
                      {0}},
        SelectionCase{"QuotedLabels",
                      "'my_seq' 'x[1]'",
                      "1 'my_seq',\n2 'x[1]';\n",
                      {"my_seq", "x[1]"},
                      {0, 1}},
        SelectionCase{"ANameIsAPrefixOfTheEntry", "a b", "1 alpha;\n", {"alpha"}, {0}},
        SelectionCase{
            "OncePerMatchingEntry", "a b", "1 a,\n2 ab,\n3 b;\n", {"a", "ab", "b"}, {0, 0, 1}},
        SelectionCase{"ShorterEntryDoesNotMatch", "alphabet b", "1 alp;\n", {"alp"}, {}},
        // Each name begins all four entries: the list stops at entries plus sequences.
        SelectionCase{"ListHoldsAtMostEntriesAndSequences",
                      "a ab",
                      "1 abcd,\n2 abcd,\n3 abcd,\n4 abcd;\n",
                      {"abcd", "abcd", "abcd", "abcd"},
                      {0, 0, 0, 0, 1, 1}},
        SelectionCase{"SeveralEntriesOnOneLine", "a b", "1 b, 2 a;\n", {"b", "a"}, {0, 1}},
        SelectionCase{"TabsBetweenKeyAndLabel", "a b", "1\tb,\t2\ta\n;\n", {"b", "a"}, {0, 1}},
        // Labels that merely hold a keyword are labels like any other.
        SelectionCase{"LabelsHoldingTreeOrEnd",
                      "TREEFROG b",
                      "1 TREEFROG,\n2 FRIEND,\n3 b;\n",
                      {"TREEFROG", "FRIEND", "b"},
                      {0, 1}}),
    [](const auto& info) { return std::string(info.param.title); });

// Both blocks use the key 1, and still each label selects its own sequence: the entries of the
// second block add to those of the first.
TEST(TreesBlock, TwoBlocksGiveOneTreeTextInFileOrder) {
    TreeReading reading(matrixOf("a b") + "BEGIN TREES;\nTRANSLATE\n1 a;\nTREE t = (1);\nEND;\n" +
                        "BEGIN TREES;\nTRANSLATE\n1 b;\nTREE u = (1);\nEND;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.phyData().getTreeString(),
              "TRANSLATE 1 a; TREE t = (1); END; TRANSLATE 1 b; TREE u = (1); END;");
    EXPECT_EQ(reading.phyData().getSelSeqInd(), (Indices{0, 1}));
}

// The sequence names are unknown while this TREES block is read, so the matching has to wait for
// the matrix. The label "b" then selects index 1.
TEST(TreesBlock, TreesBeforeTheDataBlockSelectToo) {
    TreeReading reading("#NEXUS\nBEGIN TREES;\nTRANSLATE\n1 b;\nTREE t = (1);\nEND;\n" +
                        matrixOf("a b").substr(7));
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.phyData().getSelSeqInd(), (Indices{1}));
}

// As MrBayes, BEAST and FigTree write them: keywords in any case, the tree text in the file's.
TEST(TreesBlock, KeywordsCountInAnyCase) {
    // The closing keyword is varied because its spelling must reappear unchanged at the end of the
    // tree text.
    for (const char* end : {"end;", "End;", "END;"}) {
        TreeReading reading(matrixOf("a b") +
                            "begin trees;\n\ttranslate\n\t\t1 a,\n\t\t2 b\n"
                            "\t\t;\ntree Rep_1 = [&U] (1:0.5,2:0.5);\n" +
                            end + "\n");
        ASSERT_FALSE(reading.reader.failed) << end;
        // The bracketed [&U] is dropped but the blanks on either side of it stay, hence two blanks
        // after '='. The ';' on a line of its own is joined with one blank, giving "2 b ;".
        EXPECT_EQ(reading.phyData().getTreeString(),
                  std::string("translate 1 a, 2 b ; tree Rep_1 =  (1:0.5,2:0.5); ") + end);
        EXPECT_EQ(reading.phyData().getSelSeqInd(), (Indices{0, 1})) << end;
    }
}

// Both lines finish with the letters "end;", in "legend;" and "Taxa_end;". Only a line that is the
// keyword itself may close the block.
TEST(TreesBlock, TitleAndLinkLinesNeverEndTheBlock) {
    TreeReading reading(matrixOf("a b") + "BEGIN TREES;\nTITLE Trees from the legend;\n"
                                          "LINK TAXA = Taxa_end;\nTRANSLATE 1 a;\nTREE t = (1);\n"
                                          "END;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.phyData().getTreeString(), "TRANSLATE 1 a; TREE t = (1); END;");
}

TEST(TreesBlock, EndOfInputWithoutEndLine) {
    TreeReading reading(matrixOf("a b") + "BEGIN TREES;\nTRANSLATE\n1 a;\nended\n");
    EXPECT_TRUE(reading.reader.failed);
    EXPECT_EQ(reading.context.messages(),
              (Messages{"Line 13", "Unexpected EOF while reading tree block",
                        "Failed to read data for URL: " + reading.path}));
    EXPECT_FALSE(reading.model.getAlignment());
}

TEST(TaxaBlock, CountStandsWhenTheDataBlocksNtaxIsNotPositive) {
    TreeReading reading("#NEXUS\nBEGIN TAXA;\nDIMENSIONS NTAX=2;\nEND;\n"
                        "BEGIN DATA;\nDIMENSIONS NTAX=0 NCHAR=4;\nFORMAT DATATYPE=DNA;\n"
                        "MATRIX\na ACGT\nb AC-T\n;\nEND;\n");
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.reader.dimensions().ntax, 2);
    EXPECT_EQ(sequencesOf(*reading.model.getAlignment()), (Seqs{{"a", "ACGT"}, {"b", "AC-T"}}));
}

// The TAXA block says 5 and the DATA block 2. A positive NTAX in the later DATA block replaces the
// earlier count.
TEST(TaxaBlock, DataBlockNtaxOverridesIt) {
    TreeReading reading("#NEXUS\nBEGIN TAXA;\nDIMENSIONS NTAX=5;\nEND;\n" +
                        matrixOf("a b").substr(7));
    ASSERT_FALSE(reading.reader.failed);
    EXPECT_EQ(reading.reader.dimensions().ntax, 2);
}

} // namespace

namespace {

TEST(BundledExample, ReadsWithItsTree) {
    Reading reading = readPath(ZentTest::sourceDir() + "/examples/five-taxa.nex");
    ASSERT_TRUE(reading.ok) << ::testing::PrintToString(reading.messages);
    Seqs sequences = reading.sequences();
    // Has to be an ASSERT, since the checks below index up to sequences[4].
    ASSERT_EQ(sequences.size(), 5u);
    EXPECT_EQ(sequences[0],
              (Seq{"Alpha", "GGCGGCACGAATGGACCACGACGTTTCTGTCAGGGTCCCTATAGAGATTGAACGGGCAGA"}));
    EXPECT_EQ(sequences[4].name, "Epsilon");
    // Counting from 0, these are columns 41 to 48. They show that gaps stay in the residues as
    // '-'.
    EXPECT_EQ(sequences[4].residues.substr(41, 8), "TAA--AGT");
    EXPECT_EQ(reading.alignment->getSequenceClass(), Vorn::NucleicAcidClass);
    const Vorn::PhyData& phyData = *reading.alignment->getPhyData();
    EXPECT_EQ(phyData.getTreeString(), "TRANSLATE 1 Alpha, 2 Beta, 3 Gamma, 4 Delta, 5 Epsilon; "
                                       "TREE made_up = ((1,2),(3,(4,5))); END;");
    EXPECT_EQ(phyData.getSelSeqInd(), (Indices{0, 1, 2, 3, 4}));
}

} // namespace

namespace {

// Brackets inside quoted labels are text, in the matrix and in the TRANSLATE table.
TEST(QuotedLabels, BracketsInsideQuotesAreText) {
    Reading reading = readPath(ZentTest::sourceDir() + "/tests/nexus/quoted-labels.nex");
    ASSERT_TRUE(reading.ok) << ::testing::PrintToString(reading.messages);
    EXPECT_EQ(reading.sequences(),
              (Seqs{{"1== M63632 Lampetra japonica <>[BBRC174,1125-1132'91]", "ATGAACGGCACA"},
                    {"2== U22180 Rattus norvegicus [J.Mol.Biol.241,215-220'94]", "ATGAACGGTACA"},
                    {"a[x]b", "ATG-ACGGTACA"}}));
    // Each of the three names, brackets included, has to match its table entry for all the indices
    // to appear.
    EXPECT_EQ(reading.alignment->getPhyData()->getSelSeqInd(), (Indices{0, 1, 2}));
}

} // namespace
