// The Stockholm reader and writers through the exported sources: markup read past, the
// first of several alignments, the faults refused with their lines, and the layouts written.

#include "frame/StockholmModelSource.h"
#include "stockholm/StockholmFormat.h"

#include "common/SourceBody.h"

#include "support/Alignments.h"
#include "support/TempDir.h"

#include "VornCommon/OpContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ZentTest::contentOf;
using ZentTest::Kind;
using ZentTest::Seqs;

// As hmmalign and Pfam write it: every kind of markup, lower-case insert columns, '.' gaps,
// two blocks.
const char* const pfamLike = "# STOCKHOLM 1.0\n"
                             "#=GF ID   Globin\n"
                             "#=GF AC   PF00042.1\n"
                             "#=GS a/1-6 DE first\n"
                             "\n"
                             "a/1-6        MKv.LA\n"
                             "#=GR a/1-6 PP 99.*99\n"
                             "b            MK-qLA\n"
                             "#=GC SS_cons HHHHHH\n"
                             "#=GC RF      xx..xx\n"
                             "\n"
                             "a/1-6        GE\n"
                             "b            GD\n"
                             "//\n";

// The rows of both blocks are joined by name: a/1-6 gets "MKv.LA" from the first and "GE" from the
// second, read as "MKv-LAGE". The '.' becomes '-', while the lower-case 'v' keeps its case. No
// line of the file states the sequence type, yet protein is expected.
TEST(StockholmRead, KeepsNamesResiduesAndCaseAndReadsPastMarkup) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("in.sto", pfamLike);
    Zent::StockholmModelSource source;
    Vorn::AlignModel model;
    cmn::OpContext context;
    ASSERT_TRUE(source.retrieve(path.c_str(), model, &context, nullptr));
    // Markup passed over is no cause for a message, so a well-formed file leaves the context
    // empty.
    EXPECT_TRUE(context.messages().empty());
    EXPECT_EQ(contentOf(model), (Seqs{{"a/1-6", "MKv-LAGE"}, {"b", "MK-qLAGD"}}));
    EXPECT_EQ(ZentTest::kindOf(*model.getAlignment()->getSequence(0)), Kind::Protein);
}

TEST(StockholmRead, ReadsTheFirstOfSeveralAlignmentsAndSaysHowManyItLeft) {
    ZentTest::TempDir dir;
    // The first alignment has CRLF line ends, which must not end up in its residues or hide its
    // "//". The third has a line without residues and no "//", yet it still counts towards the 3
    // and does not make the read fail.
    const std::string path =
        dir.write("in.sto", "# STOCKHOLM 1.0\r\nx ACGU\r\n//\r\n# STOCKHOLM 1.0\nz AA\n//\n"
                            "# STOCKHOLM 1.0\nbroken\n");
    Zent::StockholmModelSource source;
    Vorn::AlignModel model;
    cmn::OpContext context;
    ASSERT_TRUE(source.retrieve(path.c_str(), model, &context, nullptr));
    EXPECT_EQ(contentOf(model), (Seqs{{"x", "ACGU"}}));
    // A successful read can leave a message too. This one is a notice with the counts and the
    // path, so the context must not be marked as failed.
    EXPECT_EQ(context.messages(),
              (std::vector<std::string>{"Read the first of 3 alignments, not the 2 after it, in "
                                        "URL: " +
                                        path}));
    EXPECT_FALSE(context.hasFailed());
}

// Rows long enough to be stored sixteen bytes at a time: gaps of every kind at the start, in
// the middle and in the last byte of a row, lower case, and a tab after a long name.
TEST(StockholmRead, ReadsLongRowsWhereverTheirGapsAndCaseFall) {
    ZentTest::TempDir dir;
    // The lengths lie just below, at and just above one and two times sixteen, and 47 leaves
    // fifteen bytes after two full steps. A mistake in the step or in the remainder shows at one
    // of them.
    for (std::size_t length : {15, 16, 17, 31, 32, 33, 47}) {
        // The three leading characters bring lower case and a '-' into each row. The subtraction
        // needs a length of at least 3.
        const std::string plain = "aC-" + std::string(length - 3, 'G');
        std::string first = plain, middle = plain, last = plain;
        // Each change replaces one character and inserts none, so the four rows stay equally long,
        // as a block requires. For length 15 the gaps fall at 0, 7 and 14.
        first[0] = '.';
        middle[length / 2] = '~';
        last[length - 1] = '.';
        std::string text = "# STOCKHOLM 1.0\nplain_and_longer_than_16\t" + plain + "\nfirst " +
                           first + "\nmiddle " + middle + "\nlast " + last + "\n//\n";
        Seqs read{{"plain_and_longer_than_16", plain},
                  {"first", first},
                  {"middle", middle},
                  {"last", last}};
        // The expected rows start as copies of the written ones. Turning '.' and '~' into '-' is
        // the only change the reader may make, so the lower-case 'a' stays.
        for (auto& [name, residues] : read)
            for (char& c : residues)
                c = c == '.' || c == '~' ? '-' : c;
        const std::string path = dir.write("in.sto", text);
        Zent::StockholmModelSource source;
        Vorn::AlignModel model;
        cmn::OpContext context;
        ASSERT_TRUE(source.retrieve(path.c_str(), model, &context, nullptr)) << length;
        EXPECT_EQ(contentOf(model), read) << length;
    }
}

// The room made for the rows follows the second block; blocks after it may hold far more.
TEST(StockholmRead, ReadsBlocksDenserThanTheSecond) {
    ZentTest::TempDir dir;
    // The four blocks give each row 2, 1, 50 and 1 columns, 54 together. The second block is
    // padded and mixed with markup, so it spends many bytes on few residues, and the third needs
    // far more room than it suggests.
    const std::string wide(50, 'T');
    const std::string path =
        dir.write("in.sto", "# STOCKHOLM 1.0\n#=GS x DE first\n#=GS y DE second\n\nx AC\ny AG\n\n"
                            "x      G\n#=GR x PP 9\ny      C\n#=GC RF x\n\nx " +
                                wide + "\ny " + wide + "\n\nx A\ny C\n//\n");
    Zent::StockholmModelSource source;
    Vorn::AlignModel model;
    cmn::OpContext context;
    ASSERT_TRUE(source.retrieve(path.c_str(), model, &context, nullptr));
    EXPECT_EQ(contentOf(model), (Seqs{{"x", "ACG" + wide + "A"}, {"y", "AGC" + wide + "C"}}));
}

// One text to refuse and the messages expected for it. An empty innermost also selects the header
// wording of the last message.
struct FailureCase {
    const char* what;
    const char* text;
    std::size_t line;      // where the read stopped, the chain's first message
    std::string innermost; // the message after it; none for a refused header
};

// GoogleTest finds this overload through the argument's namespace and shows the case by its
// description in place of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class StockholmRefused : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StockholmRefused, SaysWhyAndWhereAndKeepsTheModel) {
    ZentTest::TempDir dir;
    const std::string path = dir.write("in.sto", GetParam().text);
    Zent::StockholmModelSource source;
    // The model starts with content of its own, so that a refused read which had cleared or partly
    // filled it would be noticed.
    Vorn::AlignModel model = ZentTest::modelOf({{"kept", "AC"}});
    cmn::OpContext context;
    EXPECT_FALSE(source.retrieve(path.c_str(), model, &context, nullptr));
    const FailureCase& c = GetParam();
    std::vector<std::string> chain{"Line " + std::to_string(c.line)};
    if (!c.innermost.empty())
        chain.push_back(c.innermost);
    chain.push_back(
        (c.innermost.empty() ? "Incorrect file header" : "Failed to read Stockholm data") +
        std::string(" for URL: ") + path);
    EXPECT_EQ(context.messages(), chain);
    EXPECT_EQ(contentOf(model), (Seqs{{"kept", "AC"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StockholmRefused,
    ::testing::Values(
        // A missing header is refused as the other readers with a header refuse it.
        FailureCase{"no header", "x ACGT\n//\n", 1, ""}, FailureCase{"empty", "", 1, ""},
        FailureCase{"only blank lines", "\n \n", 2, ""},
        FailureCase{"cut short", "# STOCKHOLM 1.0\nx ACGT\n", 2,
                    "The Stockholm alignment ends without \"//\""},
        FailureCase{"no sequences", "# STOCKHOLM 1.0\n#=GF ID x\n//\n", 3,
                    "No sequences in the Stockholm alignment"},
        FailureCase{"a third word", "# STOCKHOLM 1.0\nx AC GT\n//\n", 2,
                    "Invalid line in Stockholm data: x AC GT"},
        FailureCase{"a name missing from the last block", "# STOCKHOLM 1.0\nx A\ny A\n\nx A\n//\n",
                    6, "Sequence 'y' is missing from the block that ends here"},
        FailureCase{"rows of a block of two lengths", "# STOCKHOLM 1.0\nx AC\ny A\n//\n", 3,
                    "Sequence 'y' has 1 columns in a block where 'x' has 2"},
        FailureCase{"a refused residue", "# STOCKHOLM 1.0\nx A=C\n//\n", 2,
                    "Sequence 'x' holds '=', which is no residue"},
        // The first refused byte of a long row is named, in its middle or in its last bytes.
        FailureCase{"a refused residue among sixteen",
                    "# STOCKHOLM 1.0\nx ACGTACGTACGTACGTAC.T=CGT%CGTACGTACGT\n//\n", 2,
                    "Sequence 'x' holds '=', which is no residue"},
        FailureCase{"a refused residue in the last bytes",
                    "# STOCKHOLM 1.0\nx ACGTACGTACGTACGTACGTACGTACGTACGT\x01T\n//\n", 2,
                    "Sequence 'x' holds '\\x01', which is no residue"}));

// Both rows have 61 columns, one more than a wrapped block holds. Neither name could be written as
// it is: the blank would split "a b" into two words, and a leading '#' marks markup.
const Seqs written = {{"a b", std::string(61, 'A')}, {"#x", std::string(60, 'C') + "-"}};

// Names are padded to the longest, here the three characters of "a_b", plus one blank, so "_x" is
// followed by two and the residues line up.
TEST(StockholmWriter, WritesOneBlockWithPaddedNames) {
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.sto");
    Vorn::AlignModel model = ZentTest::modelOf(written);
    Zent::StockholmModelSource source;
    ASSERT_TRUE(source.save(path.c_str(), model, nullptr));
    EXPECT_EQ(ZentTest::readFile(path), "# STOCKHOLM 1.0\n\na_b " + written[0].residues + "\n_x  " +
                                            written[1].residues + "\n//\n");
}

// The 61 columns split into blocks of 60 and 1, with a blank line between them and the names
// repeated.
TEST(StockholmWriter, WrappedWritesBlocksOfSixtyThatReadBack) {
    ZentTest::TempDir dir;
    const std::string path = dir.file("out.sto");
    Vorn::AlignModel model = ZentTest::modelOf(written);
    Zent::FormatSource<Zent::Stockholm::WrappedFormat> wrapped;
    ASSERT_TRUE(wrapped.save(path.c_str(), model, nullptr));
    EXPECT_EQ(ZentTest::readFile(path), "# STOCKHOLM 1.0\n\na_b " + std::string(60, 'A') +
                                            "\n_x  " + std::string(60, 'C') +
                                            "\n\na_b A\n_x  -\n//\n");
    Zent::StockholmModelSource source;
    Vorn::AlignModel back;
    ASSERT_TRUE(source.retrieve(path.c_str(), back, nullptr, nullptr));
    // Reading back joins the residues in full, but the names stay as written: the replaced
    // characters are not restored.
    EXPECT_EQ(contentOf(back), (Seqs{{"a_b", written[0].residues}, {"_x", written[1].residues}}));
}

// Extensions match whatever their case but must match whole, so "stock" is not taken for "sto".
// With another extension the header decides: a blank line may come before it, but the blank after
// '#' is required.
TEST(StockholmSource, TellsItsFilesByExtensionOrHeader) {
    ZentTest::TempDir dir;
    Zent::StockholmModelSource source;
    for (const char* name : {"a.sto", "a.STK", "a.sth"})
        EXPECT_TRUE(source.handles(dir.file(name).c_str())) << name;
    EXPECT_FALSE(source.handles(dir.file("a.stock").c_str()));
    EXPECT_TRUE(source.handles(dir.write("s.txt", "\n# STOCKHOLM 1.0\n").c_str()));
    EXPECT_FALSE(source.handles(dir.write("c.txt", "#STOCKHOLM 1.0\n").c_str()));
}

} // namespace
