/*
 * Saves alignments as PHYLIP and compares the file with the exact text expected, or the messages
 * and the untouched file when saving must fail. Most tests go through write or writeTo, which put
 * the alignment in a model, save it by path and collect the outcome. Some of the last ones drive
 * the writer directly: rows may be handed over with writeRowsOf, and the file is written when the
 * model accepts the writer. The expected text is an optional tree section, a line with count and
 * length, and then one line for each row.
 */
#include "PhylipFixture.h"

#include "frame/PHYModelSource.h"
#include "phylip/PHYWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace PhylipTest;

namespace {

struct WriteResult {
    bool ok = false;
    Messages messages;
    std::string text;
    // Kept apart from text, which is empty both for an empty file and for one that was never made.
    bool exists = false;
};

WriteResult writeTo(const std::string& path, boost::shared_ptr<Vorn::Alignment> alignment) {
    Vorn::AlignModel model;
    // A null alignment leaves the model without one, which is the state ModelWithoutAlignment
    // needs.
    if (alignment)
        model.setAlignment(alignment);
    cmn::OpContext context;
    WriteResult result;
    result.ok = Zent::PHYModelSource().save(path.c_str(), model, &context);
    result.messages = context.messages();
    result.exists = ZentTest::fileExists(path);
    // Only a regular file is read back: /dev/full gives zero bytes without end, so reading it
    // would never finish.
    if (std::filesystem::is_regular_file(path))
        result.text = ZentTest::readFile(path);
    return result;
}

WriteResult write(boost::shared_ptr<Vorn::Alignment> alignment) {
    ZentTest::TempDir dir;
    // The text is copied into the result before dir goes out of scope, so callers do not depend on
    // the file afterwards.
    return writeTo(dir.file("out.phy"), alignment);
}

// Needs an alignment that still has its phylogenetic data, as the pointers are used unchecked.
void setTree(Vorn::Alignment& alignment, const std::string& newick, const std::string& tree) {
    alignment.getPhyData()->setNewickTreeString(newick);
    alignment.getPhyData()->setTreeString(tree);
}

const std::string alphaRow = "ACGTACGTACACGTACGTACACGTACGTACACGTACGTACACGTACGTACGT";
const std::string twoRow = "ACGT-CGTACACGTACGTACACGTACGTACACGTACGTACACGTACGTACG-";
// Each row whole on its name line, as the phylogenetics programs read it.
const std::string workedExample = "2 52\n"
                                  "Alpha      " +
                                  alphaRow +
                                  "\n"
                                  "Sequence-T " +
                                  twoRow + "\n";

boost::shared_ptr<Vorn::Alignment> workedAlignment() {
    return makeAlignment({{"Alpha", alphaRow}, {"Sequence-Two", twoRow}});
}

TEST(PHYWriter, WorkedExample) {
    WriteResult result = write(workedAlignment());
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.text, workedExample);
}

TEST(PHYWriter, TreeSectionWithTranslationTable) {
    auto alignment = workedAlignment();
    // From the second string only the part from TRANSLATE up to its semicolon is expected in the
    // file; the tree before it and "END;" after it are left out.
    setTree(*alignment, "((Alpha:0.1,Sequence-Two:0.2));",
            "tree one = [&U] ((1,2));\nTRANSLATE\n\t\t1 Alpha,\n\t\t2 Sequence-Two;\nEND;\n");
    EXPECT_EQ(write(alignment).text, "((Alpha:0.1,Sequence-Two:0.2));\n"
                                     "TRANSLATE\n\t\t1 Alpha,\n\t\t2 Sequence-Two;\n" +
                                         workedExample);
}

TEST(PHYWriter, TreeSectionCases) {
    struct Case {
        const char* label;
        std::string newick, tree, section;
    };
    // A section needs both a parenthesis and a colon in the Newick string; without either, even a
    // valid table is dropped. The table is found by the upper-case word alone and runs to the end
    // of the string when it has no semicolon. A line feed is added after the Newick string even if
    // it already ends with one.
    const Case cases[] = {
        {"NoTranslate", "(A:1,B:2);", "(A:1,B:2);", "(A:1,B:2);\n"},
        {"TableWithoutSemicolon", "(A:1,B:2);", "x TRANSLATE 1 A, 2 B",
         "(A:1,B:2);\nTRANSLATE 1 A, 2 B\n"},
        {"NewickEndingWithLineEnd", "(A:1,B:2);\n", "", "(A:1,B:2);\n\n"},
        {"NoBranchLengths", "(A,B);", "TRANSLATE 1 A;", ""},
        {"NoParenthesis", "A:1;", "TRANSLATE 1 A;", ""},
        {"LowerCaseTranslateIsNoTable", "(A:1,B:2);", "translate 1 A;", "(A:1,B:2);\n"},
        {"Empty", "", "", ""},
    };
    for (const Case& c : cases) {
        auto alignment = workedAlignment();
        setTree(*alignment, c.newick, c.tree);
        EXPECT_EQ(write(alignment).text, c.section + workedExample) << c.label;
    }
    auto noPhyData = workedAlignment();
    noPhyData->dropPhyData();
    EXPECT_EQ(write(noPhyData).text, workedExample);
}

TEST(PHYWriter, RowsAndNameFields) {
    struct Case {
        const char* label;
        std::vector<Row> rows;
        std::string text;
    };
    // The header's length is that of the longest row, so "ACGT" and "AC" give "2 4" and the
    // shorter row is filled up with '-'. An empty name still takes its place, as 10 + 1 blanks.
    const Case cases[] = {
        // No empty line after a full last line: peers read it as a missing sequence.
        {"FiftyResiduesAndNoEmptyLine",
         {{"Alpha", std::string(50, 'A')}, {"Beta", std::string(50, 'C')}},
         "2 50\nAlpha      " + std::string(50, 'A') + "\nBeta       " + std::string(50, 'C') +
             "\n"},
        {"FiftyOneOnOneLine",
         {{"Alpha", std::string(51, 'A')}},
         "1 51\nAlpha      " + std::string(51, 'A') + "\n"},
        {"HundredTwentyOnOneLine",
         {{"A", std::string(120, 'C')}},
         "1 120\nA          " + std::string(120, 'C') + "\n"},
        {"EmptyRow", {{"Alpha", ""}}, "1 0\nAlpha      \n"},
        {"TenCharacterName", {{"Sequence01", "AC"}}, "1 2\nSequence01 AC\n"},
        {"LongNameIsCut", {{"Sequence0123", "AC"}}, "1 2\nSequence01 AC\n"},
        {"EmptyName", {{"", "AC"}}, "1 2\n           AC\n"},
        {"InnerBlanksKept", {{"my seq 1", "AC"}}, "1 2\nmy seq 1   AC\n"},
        {"CaseAndGapsAsGiven", {{"a", "ac-Gt.~"}}, "1 7\na          ac-Gt.~\n"},
        {"NoRows", {}, "0 0\n"},
        {"ShorterRowsArePadded",
         {{"A", "ACGT"}, {"B", "AC"}},
         "2 4\nA          ACGT\nB          AC--\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(write(makeAlignment(c.rows)).text, c.text) << c.label;
}

// A name the field already shows is made unique within the field, and the host sequence
// takes the name the file shows; names unique within the field are written as they are.
TEST(PHYWriter, NamesStayUniqueWithinTheField) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* label;
        Names names, written, hostNames;
    };
    // "LongSequenceB" cut to ten characters shows "LongSequen", which is taken, so it is cut to
    // eight to make room for ".1". The first sequence keeps its full name in the host because its
    // field needed no suffix. Names further down count as taken too: the second "ab" becomes
    // "ab.2" since the third row is already "ab.1".
    const Case cases[] = {
        {"CutToTheSameField",
         {"LongSequenceA", "LongSequenceB", "LongSequenceC"},
         {"LongSequen", "LongSequ.1", "LongSequ.2"},
         {"LongSequenceA", "LongSequ.1", "LongSequ.2"}},
        {"ExactDuplicates", {"x", "x", "y"}, {"x", "x.1", "y"}, {"x", "x.1", "y"}},
        {"SuffixSkipsNamesTaken",
         {"ab", "ab", "ab.1"},
         {"ab", "ab.2", "ab.1"},
         {"ab", "ab.2", "ab.1"}},
        {"TrailingBlanksHiddenByThePadding", {"a b", "a b  "}, {"a b", "a b.1"}, {"a b", "a b.1"}},
        {"EmptyNames", {"", ""}, {"", ".1"}, {"", ".1"}},
        {"UniqueWithinTheField",
         {"Sequence01a", "Sequence02a"},
         {"Sequence01", "Sequence02"},
         {"Sequence01a", "Sequence02a"}},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows;
        for (const std::string& name : c.names)
            rows.push_back({name, "AC"});
        auto alignment = makeAlignment(rows);
        std::string text = std::to_string(rows.size()) + " 2\n";
        for (const std::string& name : c.written)
            text += name + std::string(10 - name.size(), ' ') + " AC\n";
        EXPECT_EQ(write(alignment).text, text) << c.label;
        Names hostNames;
        // Read after the write, as saving is what renames the host sequences.
        for (unsigned i = 0; i < alignment->getDimension(); ++i)
            hostNames.push_back(alignment->getSequence(i)->getName());
        EXPECT_EQ(hostNames, c.hostNames) << c.label;
    }
}

TEST(PHYWriter, AlignFailureTouchesNoFile) {
    ZentTest::TempDir dir;
    auto alignment = workedAlignment();
    alignment->setAlignFails(true);
    WriteResult result = writeTo(dir.file("out.phy"), alignment);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages, Messages{"Failed to get alignment data"});
    EXPECT_FALSE(result.exists);
    // An existing file must keep its content, so the rows have to be obtained before the file is
    // opened and emptied.
    std::string kept = dir.write("kept.phy", "old");
    EXPECT_FALSE(writeTo(kept, alignment).ok);
    EXPECT_EQ(ZentTest::readFile(kept), "old");
}

TEST(PHYWriter, ModelWithoutAlignment) {
    WriteResult result = write(nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages, Messages{"Failed to get alignment data"});
    EXPECT_FALSE(result.exists);
}

TEST(PHYWriter, UnopenablePath) {
    ZentTest::TempDir dir;
    // The directory "missing" does not exist, so the file cannot be created.
    std::string path = dir.file("missing/out.phy");
    WriteResult result = writeTo(path, workedAlignment());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages, Messages{"Failed to open URL: " + path});
}

TEST(PHYWriter, FailedWriteIsReported) {
    if (!ZentTest::fileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    // The device can be opened, but writing to it fails as on a full disk. The failure therefore
    // has to be noticed after opening, and has its own message.
    WriteResult result = writeTo("/dev/full", workedAlignment());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages, Messages{"Failed to write URL: /dev/full"});
}

TEST(PHYWriter, ReplacesEarlierContent) {
    ZentTest::TempDir dir;
    // The new text has 133 bytes, far fewer than 5000, so writing over the old content without
    // emptying the file would leave a tail of x.
    std::string path = dir.write("out.phy", std::string(5000, 'x'));
    EXPECT_EQ(writeTo(path, workedAlignment()).text, workedExample);
}

TEST(PHYWriter, SaveToTheModelsLocation) {
    ZentTest::TempDir dir;
    Vorn::AlignModel model(dir.file("located.phy"));
    model.setAlignment(workedAlignment());
    EXPECT_TRUE(Zent::PHYModelSource().save(model, nullptr));
    EXPECT_EQ(ZentTest::readFile(dir.file("located.phy")), workedExample);
}

// Rows given beside a model whose sequences hold only the names and the tree: the file is the
// one the host's own rows give, and rows that do not match the sequences write nothing.
TEST(PHYWriter, RowsGivenBesideTheModel) {
    const std::string tree = "((Alpha:0.1,Sequence-Two:0.2));";
    const Zent::Rows rows = {std::vector<char>(alphaRow.begin(), alphaRow.end()),
                             std::vector<char>(twoRow.begin(), twoRow.end())};
    struct Case {
        const char* label;
        std::size_t rowCount;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {"AllRows", 2, true, tree + "\nTRANSLATE\n1 Alpha,\n2 Sequence-T;\n" + workedExample},
        {"RowMissing", 1, false, ""},
    };
    for (const Case& c : cases) {
        ZentTest::TempDir dir;
        const std::string path = dir.write("out.phy", "old");
        auto namesOnly = makeAlignment({{"Alpha", ""}, {"Sequence-Two", ""}});
        setTree(*namesOnly, tree, "");
        // Selects both sequences. With an empty tree string the table is expected to be made from
        // the names, numbered from 1 and cut as in the rows: "2 Sequence-T".
        std::vector<std::int32_t> selected = {0, 1};
        namesOnly->getPhyData()->setSelSeqInd(selected);
        Vorn::AlignModel model;
        model.setAlignment(namesOnly);
        // Takes the first rowCount rows; one row for two sequences is the mismatch that must leave
        // "old" in the file.
        const Zent::Rows given(rows.begin(), rows.begin() + c.rowCount);
        const Zent::AlignedRows source(given);
        cmn::OpContext context;
        Zent::PHYWriter writer(path.c_str(), &context);
        // Only the address is passed, so the source has to live until accept has run.
        writer.writeRowsOf(&source);
        model.accept(writer);
        EXPECT_EQ(!writer.failed, c.ok) << c.label;
        EXPECT_EQ(ZentTest::readFile(path), c.ok ? c.text : "old") << c.label;
        EXPECT_EQ(context.messages(), c.ok ? Messages{} : Messages{"Failed to get alignment data"})
            << c.label;
    }
}

// Given rows are written as they are, over sequences that hold residues of their own too: the
// host's aligned rows are not asked for, so an alignment the host cannot align still writes.
TEST(PHYWriter, GivenRowsNeedNotTheHostsAlignedRows) {
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.phy");
    // The two rows are swapped against the given ones, so the worked example can only come out if
    // the given rows are used.
    auto held = makeAlignment({{"Alpha", twoRow}, {"Sequence-Two", alphaRow}});
    held->setAlignFails(true);
    Vorn::AlignModel model;
    model.setAlignment(held);
    const Zent::Rows rows = {std::vector<char>(alphaRow.begin(), alphaRow.end()),
                             std::vector<char>(twoRow.begin(), twoRow.end())};
    const Zent::AlignedRows source(rows);
    cmn::OpContext context;
    Zent::PHYWriter writer(path.c_str(), &context);
    writer.writeRowsOf(&source);
    model.accept(writer);
    EXPECT_FALSE(writer.failed);
    EXPECT_EQ(ZentTest::readFile(path), workedExample);
    EXPECT_TRUE(context.messages().empty());
}

TEST(PHYWriter, WriterStartsUnfailedAndVisitResetsIt) {
    ZentTest::TempDir dir;
    std::string path = dir.file("out.phy");
    Zent::PHYWriter writer(path.c_str(), nullptr);
    EXPECT_FALSE(writer.failed);
    // Making a writer must not create the file; that is left to the visit.
    EXPECT_FALSE(ZentTest::fileExists(path));
    writer.failed = true;
    Vorn::AlignModel model;
    model.setAlignment(workedAlignment());
    model.accept(writer);
    EXPECT_FALSE(writer.failed);
    EXPECT_EQ(ZentTest::readFile(path), workedExample);
}

} // namespace
