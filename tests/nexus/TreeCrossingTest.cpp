// A tree read from NEXUS or PHYLIP and written to either comes back from our readers as the
// same Newick text, selecting the same sequences.

#include "NexusTestSupport.h"

#include "common/TreeText.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using namespace NexusTest;

// The table numbers the sequences in another order than the matrix, with Birch as 1 and Alder as
// 2, and the tree starts with 2. Dogwood is in the matrix but neither in the table nor in the
// tree, which gives the selection a sequence to leave out.
const std::string nexusWithTree = "#NEXUS\n"
                                  "BEGIN DATA;\n"
                                  "DIMENSIONS NTAX=4 NCHAR=6;\n"
                                  "FORMAT DATATYPE=DNA;\n"
                                  "MATRIX\n"
                                  "Alder ACGTAC\n"
                                  "Birch ACGTAA\n"
                                  "'Cedar_x' ACG-AC\n"
                                  "Dogwood TCGTAC\n"
                                  ";\n"
                                  "END;\n"
                                  "begin trees;\n"
                                  "\ttranslate\n"
                                  "\t\t1 Birch,\n"
                                  "\t\t2 Alder,\n"
                                  "\t\t3 'Cedar_x';\n"
                                  "\ttree one = [&U] ((2:0.1,1:0.2):0.05,3:0.3);\n"
                                  "end;\n";

enum class Kind { nexus, phylip };

struct Read {
    bool ok = false;
    Messages messages;
    Vorn::AlignModel model;
};

// The context ends with this function, so its messages are put into the result for the caller to
// print. The model belongs to the caller's Read and outlives both the source and the context.
void readInto(Kind kind, const std::string& path, Read& read) {
    cmn::OpContext context;
    read.ok = kind == Kind::nexus
                  ? Zent::NexusModelSource().retrieve(path.c_str(), read.model, &context, nullptr)
                  : Zent::PHYModelSource().retrieve(path.c_str(), read.model, &context, nullptr);
    read.messages = context.messages();
}

// Messages from a failed save are lost with the local context; the caller learns only whether it
// worked.
bool save(Kind kind, const std::string& path, Vorn::AlignModel& model) {
    cmn::OpContext context;
    return kind == Kind::nexus ? Zent::NexusModelSource().save(path.c_str(), model, &context)
                               : Zent::PHYModelSource().save(path.c_str(), model, &context);
}

// The first tree's Newick text without white space, and the names of the selected sequences.
std::pair<std::string, std::vector<std::string>> treeOf(const Vorn::Alignment& alignment) {
    const Vorn::PhyData& phyData = *alignment.getPhyData();
    Zent::StoredTrees stored = Zent::storedTrees(alignment, phyData);
    // A file without trees gives an empty text, which the crossing test refuses before it compares
    // anything.
    std::string newick = stored.trees.empty() ? std::string() : stored.trees.front().newick;
    // White space is dropped so that a difference in layout between two writers does not count as
    // a different tree. The lambda takes unsigned char because std::isspace is undefined for
    // negative values, which a plain char above 127 can have.
    newick.erase(std::remove_if(newick.begin(), newick.end(),
                                [](unsigned char c) { return std::isspace(c); }),
                 newick.end());
    std::vector<std::string> names;
    for (std::int32_t index : phyData.getSelSeqInd())
        names.push_back(Zent::sequenceNameAt(alignment, index));
    // Sorting makes the comparison one of which sequences are selected, whatever order the reader
    // lists them in.
    std::sort(names.begin(), names.end());
    return {newick, names};
}

struct CrossingCase {
    const char* title;
    Kind from;
    Kind to;
};

void PrintTo(const CrossingCase& c, std::ostream* out) {
    *out << c.title;
}

class TreeCrossingTest : public ::testing::TestWithParam<CrossingCase> {};

// Reads a source, saves its model in the target format, reads that copy with the target's own
// reader and compares the two models. The NEXUS source is the text above; the PHYLIP source is an
// example file from the source tree.
TEST_P(TreeCrossingTest, SameNewickAndSelection) {
    const CrossingCase& c = GetParam();
    ZentTest::TempDir dir;
    std::string source = c.from == Kind::nexus
                             ? dir.write("source.nex", nexusWithTree)
                             : ZentTest::sourceDir() + "/examples/woodland-tree.phy";
    Read first;
    readInto(c.from, source, first);
    ASSERT_TRUE(first.ok) << ::testing::PrintToString(first.messages);
    auto tree = treeOf(*first.model.getAlignment());
    // Without these two checks a reader that lost the tree or the selection both times would pass,
    // since two empty results are equal.
    ASSERT_FALSE(tree.first.empty());
    ASSERT_FALSE(tree.second.empty());

    std::string target = dir.file(c.to == Kind::nexus ? "copy.nex" : "copy.phy");
    ASSERT_TRUE(save(c.to, target, first.model));
    Read second;
    readInto(c.to, target, second);
    ASSERT_TRUE(second.ok) << ::testing::PrintToString(second.messages) << "\n"
                           << ZentTest::readFile(target);
    // Newick text and selected names are compared as one pair. The copy is printed on failure
    // because the temporary directory does not outlast the test.
    EXPECT_EQ(treeOf(*second.model.getAlignment()), tree) << ZentTest::readFile(target);
    EXPECT_EQ(sequencesOf(*second.model.getAlignment()), sequencesOf(*first.model.getAlignment()));
}

// All four pairings of source and target are covered, including each format onto itself. The
// titles become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Trees, TreeCrossingTest,
                         ::testing::Values(CrossingCase{"NexusToNexus", Kind::nexus, Kind::nexus},
                                           CrossingCase{"NexusToPhylip", Kind::nexus, Kind::phylip},
                                           CrossingCase{"PhylipToNexus", Kind::phylip, Kind::nexus},
                                           CrossingCase{"PhylipToPhylip", Kind::phylip,
                                                        Kind::phylip}),
                         [](const auto& info) { return std::string(info.param.title); });

// Gives positions in the alignment instead of names, so selections can still be compared after a
// writer has renamed sequences. This relies on the copy keeping the sequences in the same order.
std::vector<std::int32_t> selectionOf(const Vorn::AlignModel& model) {
    return model.getAlignment()->getPhyData()->getSelSeqInd();
}

// Names the writer changes: the tree's table or, without one, its leaves name the sequences by
// their written names, so the same sequences stay selected.
TEST(TreeCrossing, TreesFollowRenamedSequences) {
    // Outside quotes the brackets in 'a[1]b' would start a comment, and the second name has quote
    // characters inside an unquoted word. The name zz is plain.
    const std::string matrix = "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=3 NCHAR=2;\n"
                               "FORMAT DATATYPE=DNA;\nMATRIX\n'a[1]b' AC\nx0''q AG\n"
                               "zz AT\n;\nEND;\n";
    struct Source {
        std::string text;
        std::vector<Kind> targets;
    };
    // PHYLIP's reader selects by a table only.
    const Source sources[] = {
        {matrix + "BEGIN TREES;\nTREE t = ('a[1]b':0.1,zz:0.2);\nEND;\n", {Kind::nexus}},
        {matrix + "BEGIN TREES;\nTRANSLATE 1 x0''q, 2 'a[1]b';\nTREE t = (1:0.1,2:0.2);\nEND;\n",
         {Kind::nexus, Kind::phylip}},
    };
    for (const auto& [text, targets] : sources) {
        ZentTest::TempDir dir;
        Read first;
        readInto(Kind::nexus, dir.write("source.nex", text), first);
        ASSERT_TRUE(first.ok) << ::testing::PrintToString(first.messages);
        // Both sources must select two of the three sequences. This rules out that an empty
        // selection, or one of the whole matrix, is compared with itself further down.
        ASSERT_EQ(selectionOf(first.model).size(), 2u) << text;
        for (Kind to : targets) {
            std::string target = dir.file(to == Kind::nexus ? "copy.nex" : "copy.phy");
            ASSERT_TRUE(save(to, target, first.model));
            Read second;
            readInto(to, target, second);
            ASSERT_TRUE(second.ok) << ::testing::PrintToString(second.messages);
            // The positions have to match even where the names in the copy differ, which holds
            // only if the written tree or table uses the same new names as the written matrix.
            EXPECT_EQ(selectionOf(second.model), selectionOf(first.model))
                << text << "\n"
                << ZentTest::readFile(target);
        }
    }
}

} // namespace
