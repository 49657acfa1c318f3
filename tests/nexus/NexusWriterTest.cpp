/*
 * Saves host alignments as NEXUS files in a temporary directory and checks the exact text, the
 * messages and the success flag, or reads the file back and compares sequences, type and trees.
 * Most tests go through save(), which puts the alignment in a model, runs the model source with a
 * fresh context and gathers the outcome in a Saved. Two tests drive NexusWriter itself through
 * model.accept, to give it separate rows or to visit twice. Line indexes depend on the PhyData:
 * while the alignment keeps it, one more line stands after #NEXUS and the rest moves down by one.
 */
#include "NexusTestSupport.h"

#include "frame/NexusModelSource.h"
#include "nexus/NexusWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace NexusTest;

// Splits at '\n' and drops it. Empty lines in the middle are kept, but the newline that ends the
// file adds no empty entry: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Saved {
    bool ok = false;
    Messages messages;
    std::string text;
};

// Saves the alignment to path and reads back the file (unless told that it is a device).
Saved save(const boost::shared_ptr<Vorn::Alignment>& alignment, const std::string& path,
           bool readBack = true) {
    Vorn::AlignModel model;
    model.setAlignment(alignment);
    cmn::OpContext context;
    Zent::NexusModelSource source;
    Saved saved;
    saved.ok = source.save(path.c_str(), model, &context);
    saved.messages = context.messages();
    // The device used below, /dev/full, never reports an end of file when read, so reading it back
    // would not finish; text then stays empty.
    if (readBack)
        saved.text = ZentTest::readFile(path);
    return saved;
}

// Both rows have 13 columns, gaps included, which is the NCHAR=13 expected below. The blank in the
// second name makes the tests cover its change to beta_one.
const Seqs alphaBeta = {{"alpha", "ACGT-ACGTTAGC"}, {"beta one", "ACGTTACG--AGC"}};

TEST(NexusWriter, NineLinesForAnAlignmentWithoutPhyData) {
    ZentTest::TempDir dir;
    auto alignment = makeAlignment(Vorn::NucleicAcidClass, alphaBeta);
    // Without this call an empty line would follow #NEXUS and the file would have ten lines, as
    // the next test shows.
    alignment->dropPhyData();
    Saved saved = save(alignment, dir.file("out.nex"));
    EXPECT_TRUE(saved.ok);
    EXPECT_TRUE(saved.messages.empty());
    EXPECT_EQ(saved.text, "#NEXUS\n"
                          "BEGIN DATA;\n"
                          "DIMENSIONS  NTAX=2 NCHAR=13;\n"
                          "FORMAT DATATYPE=DNA MISSING=? GAP=- ;\n"
                          "MATRIX\n"
                          "alpha ACGT-ACGTTAGC\n"
                          "beta_one ACGTTACG--AGC\n"
                          ";\n"
                          "END;\n");
}

TEST(NexusWriter, TreeStringStandsAfterTheHeader) {
    ZentTest::TempDir dir;
    auto alignment = makeAlignment(Vorn::NucleicAcidClass, alphaBeta);
    std::vector<std::string> empty = linesOf(save(alignment, dir.file("a.nex")).text);
    // Stops the test before the indexing below could run past the end of a short or unwritten
    // file.
    ASSERT_GE(empty.size(), 3u);
    EXPECT_EQ(empty[0], "#NEXUS");
    EXPECT_EQ(empty[1], "");
    EXPECT_EQ(empty[2], "BEGIN DATA;");
    EXPECT_EQ(empty.size(), 10u);
}

// The stored tree text as the reader joined it, or as older readers glued it, comes back as a
// TREES block after the DATA block, its labels written as the matrix writes the names.
TEST(NexusWriter, TreesFollowTheDataBlock) {
    ZentTest::TempDir dir;
    auto alignment = makeAlignment(Vorn::NucleicAcidClass, alphaBeta);
    for (const char* tree : {"TRANSLATE 1 alpha, 2 'beta one'; TREE one = (1,2); END;",
                             "TRANSLATE1 alpha,2 beta_one;TREE one = (1,2);END;"}) {
        alignment->getPhyData()->setTreeString(tree);
        std::string text = save(alignment, dir.file("b.nex")).text;
        // The first "END;\n" closes the DATA block and is 5 characters long, so the substring
        // holds all that follows that block. Comparing it whole also proves that nothing comes
        // after the TREES block.
        EXPECT_EQ(text.substr(text.find("END;\n") + 5), "BEGIN TREES;\n"
                                                        "TRANSLATE\n"
                                                        "1 alpha,\n"
                                                        "2 beta_one;\n"
                                                        "TREE one = (1,2);\n"
                                                        "END;\n")
            << tree;
        // The line after #NEXUS stays empty even with a tree stored: the tree text goes into its
        // own block and is not repeated at the top.
        EXPECT_EQ(linesOf(text)[1], "");
    }
}

// A Newick tree, as the PHYLIP reader keeps it, names its sequences by its leaves; one whose
// leaves are numbers gets a table of the sequences it selected.
TEST(NexusWriter, NewickTreeGetsATableWhenItsLeavesAreNumbers) {
    ZentTest::TempDir dir;
    auto alignment = makeAlignment(Vorn::NucleicAcidClass, {{"my_seq", "ACGT"}, {"b", "AC-T"}});
    // Row indexes from 0, in the order of the leaf numbers from 1: leaf 1 is row 1, "b", and leaf
    // 2 is row 0, "my_seq". The reversed order shows that the table follows the selection and not
    // the order of the rows.
    std::vector<std::int32_t> selected = {1, 0};
    alignment->getPhyData()->setTreeString("(my_seq:0.1,\nb:0.2);\n");
    alignment->getPhyData()->setSelSeqInd(selected);
    std::string text = save(alignment, dir.file("n.nex")).text;
    // The leaves are names here, so no TRANSLATE table is written although a selection is set. The
    // line break inside the tree is kept and the one at its end is dropped.
    EXPECT_EQ(text.substr(text.find("END;\n") + 5), "BEGIN TREES;\n"
                                                    "TREE tree1 = (my_seq:0.1,\nb:0.2);\n"
                                                    "END;\n");
    alignment->getPhyData()->setTreeString("(1:0.1,2:0.2);\n");
    text = save(alignment, dir.file("k.nex")).text;
    // 'my_seq' is quoted because an unquoted '_' stands for a blank in NEXUS, and the label would
    // then read as "my seq".
    EXPECT_EQ(text.substr(text.find("END;\n") + 5), "BEGIN TREES;\n"
                                                    "TRANSLATE\n"
                                                    "1 b,\n"
                                                    "2 'my_seq';\n"
                                                    "TREE tree1 = (1:0.1,2:0.2);\n"
                                                    "END;\n");
}

TEST(NexusWriter, DataTypeWordFollowsTheFirstSequence) {
    ZentTest::TempDir dir;
    Seqs one = {{"s", "ACGU"}};
    std::string rna =
        save(makeAlignment(Vorn::NucleicAcidClass, one, true), dir.file("r.nex")).text;
    EXPECT_EQ(linesOf(rna)[4], "FORMAT DATATYPE=RNA MISSING=? GAP=- ;");
    // The same letters, ACGU, now give PROTEIN: the word comes from the kind of the sequence, not
    // from its residues.
    std::string protein = save(makeAlignment(Vorn::ProteinClass, one), dir.file("p.nex")).text;
    EXPECT_EQ(linesOf(protein)[4], "FORMAT DATATYPE=PROTEIN MISSING=? GAP=- ;");
}

// The break comes right after the fiftieth residue, even when the row ends there. A row of 50 is
// therefore followed by an empty line, while one of 120 gives pieces of 50, 50 and 20 with no
// empty line after it. The name stands only before the first piece.
TEST(NexusWriter, RowsAreWrappedAfterEveryFiftiethResidue) {
    ZentTest::TempDir dir;
    std::string row120;
    for (int i = 0; i < 120; ++i)
        row120 += "ACGT"[i % 4];
    auto fifty = makeAlignment(Vorn::NucleicAcidClass,
                               {{"a", std::string(50, 'A')}, {"b", std::string(50, 'C')}});
    fifty->dropPhyData();
    std::vector<std::string> lines = linesOf(save(fifty, dir.file("f.nex")).text);
    // Skips #NEXUS, BEGIN, DIMENSIONS and FORMAT. MATRIX is at index 4 only because the PhyData
    // was dropped.
    std::vector<std::string> matrix(lines.begin() + 4, lines.end());
    EXPECT_EQ(matrix, (std::vector<std::string>{"MATRIX", "a " + std::string(50, 'A'), "",
                                                "b " + std::string(50, 'C'), "", ";", "END;"}));

    auto long120 = makeAlignment(Vorn::NucleicAcidClass, {{"a", row120}});
    long120->dropPhyData();
    lines = linesOf(save(long120, dir.file("l.nex")).text);
    matrix.assign(lines.begin() + 4, lines.end());
    EXPECT_EQ(matrix,
              (std::vector<std::string>{"MATRIX", "a " + row120.substr(0, 50),
                                        row120.substr(50, 50), row120.substr(100), ";", "END;"}));
}

// Rows given beside a model whose sequences hold only the names: the file the host's own rows
// give, wrapped alike; given rows that do not match the sequences write nothing and fail, and
// given rows without residues write nothing, as the host's empty rows do.
TEST(NexusWriter, RowsGivenBesideTheModel) {
    // The letters change right after column 50, so a break in the wrong place shows up at once in
    // the text.
    const std::string row60 = std::string(50, 'A') + "CCCCCGGGGG";
    const Seqs hostRows = {{"alpha", row60}, {"beta one", std::string(60, '-')}};
    auto host = makeAlignment(Vorn::NucleicAcidClass, hostRows);
    host->dropPhyData();
    ZentTest::TempDir dir;
    const std::string expected = save(host, dir.file("host.nex")).text;
    struct Case {
        const char* label;
        Zent::Rows rows;
        bool ok;
        std::string text;
    };
    const std::vector<char> first(row60.begin(), row60.end()), second(60, '-');
    const Case cases[] = {
        {"AllRows", {first, second}, true, expected},
        {"RowMissing", {first}, false, "old"},
        {"NoResidues", {{}, {}}, true, "old"},
    };
    for (const Case& c : cases) {
        // Each case starts again from "old", so a file the writer did not touch can be told from
        // one it wrote.
        const std::string path = dir.write("given.nex", "old");
        // The model's sequences have no residues, so those in the output can only come from the
        // given rows.
        auto namesOnly = makeAlignment(Vorn::NucleicAcidClass, {{"alpha", ""}, {"beta one", ""}});
        namesOnly->dropPhyData();
        Vorn::AlignModel model;
        model.setAlignment(namesOnly);
        const Zent::AlignedRows source(c.rows);
        cmn::OpContext context;
        Zent::Nexus::NexusWriter writer(path.c_str(), &context);
        // Must come before accept, which runs the visit that writes the file.
        writer.writeRowsOf(&source);
        model.accept(writer);
        EXPECT_EQ(!writer.failed, c.ok) << c.label;
        EXPECT_EQ(ZentTest::readFile(path), c.text) << c.label;
        EXPECT_EQ(context.messages(), c.ok ? Messages{} : Messages{"Failed to get alignment data"})
            << c.label;
    }
}

TEST(NexusWriter, HostNamesStayAsTheyAre) {
    ZentTest::TempDir dir;
    auto alignment = makeAlignment(Vorn::ProteinClass, {{"a b", "MK"}, {"a b", "ML"}, {"", "MM"}});
    Saved saved = save(alignment, dir.file("n.nex"));
    EXPECT_TRUE(saved.ok);
    std::vector<std::string> lines = linesOf(saved.text);
    // Index 6 is the first matrix row: #NEXUS, the empty line, BEGIN, DIMENSIONS, FORMAT and
    // MATRIX come before it. The repeated name gets ".1" and the empty one becomes "unnamed".
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 9),
              (std::vector<std::string>{"a_b MK", "a_b.1 ML", "unnamed MM"}));
    // Names are changed for the file only; the host alignment must still hold the duplicate and
    // the empty name.
    EXPECT_EQ(sequencesOf(*alignment), (Seqs{{"a b", "MK"}, {"a b", "ML"}, {"", "MM"}}));
}

// A sequence of no kind the writer knows.
class UnknownSequence : public Vorn::Sequence {
public:
    bool isProtein() const override { return false; }
    bool isDNA() const override { return false; }
    bool isRNA() const override { return false; }
};

// All five saves aim at the same file, and its content is checked once at the end. Failing to get
// the rows or the type returns false with a message; having nothing to write returns true, yet
// must not empty the file either.
TEST(NexusWriter, FailuresLeaveExistingFilesAlone) {
    ZentTest::TempDir dir;
    std::string path = dir.write("keep.nex", "old");

    auto failing = makeAlignment(Vorn::NucleicAcidClass, alphaBeta);
    failing->setAlignFails(true);
    Saved noRows = save(failing, path);
    EXPECT_FALSE(noRows.ok);
    EXPECT_EQ(noRows.messages, Messages{"Failed to get alignment data"});

    // The alignment itself is of the protein class, so the refusal must come from the sequence,
    // which answers false to every question about its kind.
    auto unknown = Vorn::Alignment::create(Vorn::ProteinClass, 0);
    boost::shared_ptr<Vorn::Sequence> sequence(new UnknownSequence);
    sequence->appendData("MK", 2);
    unknown->appendSequence(sequence, true);
    Saved noKind = save(unknown, path);
    EXPECT_FALSE(noKind.ok);
    EXPECT_EQ(noKind.messages, Messages{"Incorrect sequence type for alignment"});

    Saved empty = save(Vorn::Alignment::create(Vorn::ProteinClass, 0), path);
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.messages.empty());
    Saved emptyRows = save(makeAlignment(Vorn::ProteinClass, {{"a", ""}}), path);
    EXPECT_TRUE(emptyRows.ok);
    Saved noAlignment = save(boost::shared_ptr<Vorn::Alignment>(), path);
    EXPECT_TRUE(noAlignment.ok);
    EXPECT_EQ(ZentTest::readFile(path), "old");
}

TEST(NexusWriter, OpenAndWriteFailuresNameThePath) {
    auto alignment = makeAlignment(Vorn::NucleicAcidClass, alphaBeta);
    Saved closed = save(alignment, "/nonexistent/dir/out.nex");
    EXPECT_FALSE(closed.ok);
    EXPECT_EQ(closed.messages, Messages{"Failed to open URL: /nonexistent/dir/out.nex"});
    // /dev/full can be opened but refuses every write for lack of space, which separates the write
    // failure from the open failure above.
    Saved full = save(alignment, "/dev/full", false);
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.messages, Messages{"Failed to write URL: /dev/full"});
}

TEST(NexusWriter, SaveWithoutPathWritesToTheModelsLocation) {
    ZentTest::TempDir dir;
    Vorn::AlignModel model(dir.file("located.nex"));
    model.setAlignment(makeAlignment(Vorn::NucleicAcidClass, alphaBeta));
    Zent::NexusModelSource source;
    // This overload takes no path and uses the location given to the model's constructor. The null
    // context means that a save must work with nowhere to send messages.
    EXPECT_TRUE(source.save(model, nullptr));
    EXPECT_EQ(linesOf(ZentTest::readFile(dir.file("located.nex")))[0], "#NEXUS");
}

// One writer visits the same model twice, first with the host's rows failing and then with them
// available. A flag left over from the first visit would report the good second one as failed.
TEST(NexusWriter, AWriterClearsItsFailureOnEachVisit) {
    ZentTest::TempDir dir;
    std::string path = dir.file("again.nex");
    Zent::Nexus::NexusWriter writer(path.c_str(), nullptr);
    Vorn::AlignModel model;
    auto alignment = makeAlignment(Vorn::NucleicAcidClass, alphaBeta);
    model.setAlignment(alignment);
    alignment->setAlignFails(true);
    model.accept(writer);
    EXPECT_TRUE(writer.failed);
    alignment->setAlignFails(false);
    model.accept(writer);
    EXPECT_FALSE(writer.failed);
    EXPECT_TRUE(ZentTest::fileExists(path));
}

TEST(NexusWriter, BundledExampleComesBackAfterNexusToNexus) {
    ZentTest::TempDir dir;
    Reading first = readPath(ZentTest::sourceDir() + "/examples/five-taxa.nex");
    // A failed read leaves no alignment, so the test has to stop here before first.alignment is
    // used.
    ASSERT_TRUE(first.ok);
    Saved saved = save(first.alignment, dir.file("copy.nex"));
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(linesOf(saved.text)[1], "");
    Reading second = readPath(dir.file("copy.nex"));
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.sequences(), first.sequences());
    EXPECT_EQ(second.alignment->getSequenceClass(), Vorn::NucleicAcidClass);
    const Vorn::PhyData& tree = *second.alignment->getPhyData();
    // The TREES block comes back joined into one line, with single blanks between its commands.
    // The selection compared below shows that the numbers still point to the same rows.
    EXPECT_EQ(tree.getTreeString(), "TRANSLATE 1 Alpha, 2 Beta, 3 Gamma, 4 Delta, 5 Epsilon; "
                                    "TREE made_up = ((1,2),(3,(4,5))); END;");
    EXPECT_EQ(tree.getSelSeqInd(), first.alignment->getPhyData()->getSelSeqInd());
}

// What is written and what is read are kept apart because a round trip may change names and letter
// case.
struct RoundTripCase {
    const char* title;
    Vorn::SequenceClass sequenceClass;
    bool rna;
    Seqs written;
    Seqs read;
};

// GoogleTest finds this by argument-dependent lookup and shows the title in its reports; without
// it, it would print the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.title;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ReaderGetsBackNamesResiduesAndType) {
    const RoundTripCase& c = GetParam();
    ZentTest::TempDir dir;
    std::string path = dir.file("trip.nex");
    auto alignment = makeAlignment(c.sequenceClass, c.written, c.rna);
    // Both this check and the one on the reading end the test at once, since the later lines use
    // the alignment that only a successful read provides.
    ASSERT_TRUE(save(alignment, path).ok);
    Reading reading = readPath(path);
    ASSERT_TRUE(reading.ok) << ::testing::PrintToString(reading.messages);
    EXPECT_EQ(reading.sequences(), c.read);
    EXPECT_EQ(reading.alignment->getSequenceClass(), c.sequenceClass);
    boost::shared_ptr<Vorn::Sequence> first = reading.alignment->getSequence(0);
    EXPECT_EQ(first->isRNA(), c.rna);
    EXPECT_EQ(first->isProtein(), c.sequenceClass == Vorn::ProteinClass);
}

std::string repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// The long rows have 24 times 5, or 120, columns and so cross two breaks; the rows of 50 end right
// at one. Lower case comes back as upper case. Among the awkward names, the apostrophe is dropped,
// and ';', '[', ']' and the tab each become a blank, so "a;b[c]" returns as "a b c " with a blank
// at its end. Titles become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    NexusWriter, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"Dna", Vorn::NucleicAcidClass, false, alphaBeta,
                      Seqs{{"alpha", "ACGT-ACGTTAGC"}, {"beta one", "ACGTTACG--AGC"}}},
        RoundTripCase{"RnaInLongRows", Vorn::NucleicAcidClass, true,
                      Seqs{{"r1", repeated("ACGU-", 24)}, {"r2", repeated("acgu-", 24)}},
                      Seqs{{"r1", repeated("ACGU-", 24)}, {"r2", repeated("ACGU-", 24)}}},
        RoundTripCase{"RowsOfFiftyResidues", Vorn::ProteinClass, false,
                      Seqs{{"p", repeated("MKLV-", 10)}, {"q", repeated("mklv-", 10)}},
                      Seqs{{"p", repeated("MKLV-", 10)}, {"q", repeated("MKLV-", 10)}}},
        RoundTripCase{"AwkwardNames", Vorn::ProteinClass, false,
                      Seqs{{"my_seq", "MK"},
                           {"O'Neil x", "MK"},
                           {"Gamma-3", "MK"},
                           {"a;b[c]", "MK"},
                           {"", "MK"},
                           {"my_seq", "MK"},
                           {"x (y), z", "MK"},
                           {"tab\there", "MK"}},
                      Seqs{{"my_seq", "MK"},
                           {"ONeil x", "MK"},
                           {"Gamma-3", "MK"},
                           {"a b c ", "MK"},
                           {"unnamed", "MK"},
                           {"my_seq.1", "MK"},
                           {"x (y), z", "MK"},
                           {"tab here", "MK"}}}),
    [](const auto& info) { return std::string(info.param.title); });

} // namespace
