/*
 * Tests the parsing of single DIMENSIONS and FORMAT commands, each passed as one line without a
 * document around it. Tables pair a line with the result, the settings left behind and the
 * messages that reach the context. A rejected line may already have stored some values, and the
 * tables pin down which ones. Further tests pass several lines to the same settings object,
 * because values carry over from one command to the next. Where messages are compared, the failure
 * recorder must be built on the same context; a null context serves where no failure is expected.
 */
#include "nexus/Commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;
using Zent::Nexus::Dimensions;
using Zent::Nexus::DimensionsBlock;
using Zent::Nexus::Failures;
using Zent::Nexus::FormatSettings;
using Zent::Nexus::parseDimensions;
using Zent::Nexus::parseFormat;

// Compared word for word with what the parser reports. NTAX is looked for first, so a line that
// lacks it gives this message alone.
const std::string noNtax = "Error parsing DIMENSIONS line: cannot find NTAX";
const std::string noNchar = "Error parsing DIMENSIONS line: cannot find NCHAR";

// The counts are those expected after the call, also when the line is rejected: "NTAX=3;" in a
// DATA block fails for want of NCHAR but leaves ntax at 3.
struct DimensionsCase {
    const char* line;
    DimensionsBlock block;
    bool accepted;
    int ntax;
    int nchar;
    Messages messages;
};

// The block is printed as well, because the same line can occur for both with different results:
// "DIMENSIONS NTAX=3;" is accepted in TAXA and rejected in DATA.
void PrintTo(const DimensionsCase& c, std::ostream* out) {
    *out << (c.block == DimensionsBlock::Taxa ? "TAXA: " : "DATA: ") << c.line;
}

class DimensionsTest : public ::testing::TestWithParam<DimensionsCase> {};

TEST_P(DimensionsTest, SetsPositiveCountsOnly) {
    const DimensionsCase& c = GetParam();
    cmn::OpContext context;
    Failures failures(&context);
    // Fresh counts start at 0, so an expected 0 in the table means that nothing was stored.
    Dimensions counts;
    std::string line = c.line;
    EXPECT_EQ(parseDimensions(line, c.block, counts, failures), c.accepted);
    EXPECT_EQ(counts.ntax, c.ntax);
    EXPECT_EQ(counts.nchar, c.nchar);
    EXPECT_EQ(context.messages(), c.messages);
    EXPECT_EQ(failures.failed(), !c.accepted);
    // Each message must come from exactly one fail call, and an accepted line must make none.
    EXPECT_EQ(context.failCalls(), static_cast<int>(c.messages.size()));
}

// A value that is found but not usable is accepted and leaves the count alone, as in NTAX=X, while
// "NCHAR=;" has no value at all and counts as missing. Numbers are read up to the first character
// that does not fit: 12abc gives 12 and +7x gives 7. 2147483647 is the largest 32-bit int, so one
// more is already out of range. NTAXA is a different word and does not stand in for NTAX. A TAXA
// block needs only NTAX but stores an NCHAR if there is one. The cases are named by their
// position, so inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Commands, DimensionsTest,
    ::testing::Values(
        DimensionsCase{"DIMENSIONS NTAX=3 NCHAR=10;", DimensionsBlock::Data, true, 3, 10, {}},
        DimensionsCase{"  dimensions ntax=3 nchar=10;", DimensionsBlock::Data, true, 3, 10, {}},
        DimensionsCase{"DIMENSIONS NTAX=0 NCHAR=5;", DimensionsBlock::Data, true, 0, 5, {}},
        DimensionsCase{"DIMENSIONS NTAX=-4 NCHAR=-5;", DimensionsBlock::Data, true, 0, 0, {}},
        DimensionsCase{"DIMENSIONS NTAX=12abc NCHAR=+7x;", DimensionsBlock::Data, true, 12, 7, {}},
        DimensionsCase{"DIMENSIONS NTAX=X NCHAR=5;", DimensionsBlock::Data, true, 0, 5, {}},
        // Out of range counts as not positive.
        DimensionsCase{"DIMENSIONS NTAX=2147483648 NCHAR=2147483647;",
                       DimensionsBlock::Data,
                       true,
                       0,
                       2147483647,
                       {}},
        DimensionsCase{"DIMENSIONS NTAX=99999999999999999999999 NCHAR=4;",
                       DimensionsBlock::Data,
                       true,
                       0,
                       4,
                       {}},
        // White space after '=' as other programs write it.
        DimensionsCase{"DIMENSIONS NTAX = 8 NCHAR= 90;", DimensionsBlock::Data, true, 8, 90, {}},
        DimensionsCase{"DIMENSIONS NCHAR=4;", DimensionsBlock::Data, false, 0, 0, {noNtax}},
        DimensionsCase{"DIMENSIONS NTAXA=3 NCHAR=4;", DimensionsBlock::Data, false, 0, 0, {noNtax}},
        DimensionsCase{"DIMENSIONS NTAX=3;", DimensionsBlock::Data, false, 3, 0, {noNchar}},
        DimensionsCase{"DIMENSIONS NTAX=3 NCHAR=;", DimensionsBlock::Data, false, 3, 0, {noNchar}},
        DimensionsCase{"DIMENSIONS NTAX=3;", DimensionsBlock::Taxa, true, 3, 0, {}},
        DimensionsCase{"dimensions ntax = 3;", DimensionsBlock::Taxa, true, 3, 0, {}},
        DimensionsCase{"DIMENSIONS NTAX=3 NCHAR=9;", DimensionsBlock::Taxa, true, 3, 9, {}},
        DimensionsCase{"DIMENSIONS;", DimensionsBlock::Taxa, false, 0, 0, {noNtax}}));

TEST(Dimensions, NonPositiveValuesKeepThePreviousCounts) {
    Failures failures(nullptr);
    Dimensions counts;
    std::string first = "DIMENSIONS NTAX=4 NCHAR=6;";
    std::string second = "DIMENSIONS NTAX=0 NCHAR=-1;";
    EXPECT_TRUE(parseDimensions(first, DimensionsBlock::Data, counts, failures));
    // The second line is accepted although it changes nothing.
    EXPECT_TRUE(parseDimensions(second, DimensionsBlock::Data, counts, failures));
    EXPECT_EQ(counts.ntax, 4);
    EXPECT_EQ(counts.nchar, 6);
    EXPECT_FALSE(failures.failed());
}

TEST(Dimensions, DataBlockMayLeaveOutNtaxOnlyAfterATaxaBlockGaveOne) {
    struct Step {
        const char* taxaLine;
        bool accepted;
        int ntax;
    };
    // The three steps are a usable count, a count of 0 and no TAXA block at all. The line with 0
    // is itself accepted, but since it sets no count, the DATA block must still bring its own
    // NTAX.
    for (Step step : {Step{"DIMENSIONS NTAX=4;", true, 4}, Step{"DIMENSIONS NTAX=0;", false, 0},
                      Step{nullptr, false, 0}}) {
        // Everything is made anew in each round, so that a count or failure of one step cannot
        // reach the next.
        cmn::OpContext context;
        Failures failures(&context);
        Dimensions counts;
        if (step.taxaLine) {
            std::string taxa = step.taxaLine;
            ASSERT_TRUE(parseDimensions(taxa, DimensionsBlock::Taxa, counts, failures));
        }
        std::string data = "DIMENSIONS NCHAR=7;";
        EXPECT_EQ(parseDimensions(data, DimensionsBlock::Data, counts, failures), step.accepted);
        EXPECT_EQ(counts.ntax, step.ntax);
        EXPECT_EQ(context.messages(), step.accepted ? Messages{} : Messages{noNtax});
    }
}

TEST(Dimensions, DataBlockNtaxDoesNotCountAsATaxaBlock) {
    cmn::OpContext context;
    Failures failures(&context);
    Dimensions counts;
    std::string data = "DIMENSIONS NTAX=4 NCHAR=7;";
    std::string later = "DIMENSIONS NCHAR=7;";
    EXPECT_TRUE(parseDimensions(data, DimensionsBlock::Data, counts, failures));
    // ntax is already 4 at this point and the line is refused all the same: what matters is which
    // block gave the count, not only that it is positive.
    EXPECT_FALSE(parseDimensions(later, DimensionsBlock::Data, counts, failures));
    EXPECT_EQ(context.messages(), Messages{noNtax});
}

// The settings expected after the call, whether the line is accepted or not. Fields for things the
// line does not name hold the defaults: '?', '-' and '.' for the symbols, and false for the flags.
struct FormatCase {
    const char* line;
    bool accepted;
    bool nucleic;
    bool rna;
    char missing;
    char gap;
    char match;
    bool interleaved;
    Messages messages;
};

// The line alone identifies a case here, since a FORMAT command is parsed without regard to the
// block.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.line;
}

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, SetsTypeSymbolsAndLayout) {
    const FormatCase& c = GetParam();
    cmn::OpContext context;
    Failures failures(&context);
    // A new object for each case, so that the defaults show wherever the line sets nothing.
    FormatSettings format;
    std::string line = c.line;
    EXPECT_EQ(parseFormat(line, format, failures), c.accepted);
    EXPECT_EQ(format.nucleic, c.nucleic);
    EXPECT_EQ(format.rna, c.rna);
    EXPECT_EQ(format.missingChar, c.missing);
    EXPECT_EQ(format.gapChar, c.gap);
    EXPECT_EQ(format.matchChar, c.match);
    EXPECT_EQ(format.interleaved, c.interleaved);
    EXPECT_EQ(context.messages(), c.messages);
    EXPECT_EQ(failures.failed(), !c.accepted);
}

const std::string noSemicolon = "Format line missing ';' character";
const std::string transposed = "Cannot read transposed matrices";
const std::string badType = "Cannot find DATATYPE in format line";

// Symbols are stored in upper case, so missing=n gives 'N'. Without DATATYPE the line is accepted
// and nucleic stays false. RNA sets nucleic as well as rna. A missing semicolon is found before
// anything is stored: DATATYPE=DNA then leaves nucleic false. A transposed matrix is refused
// later, when the gap '*' and the interleave flag of the same line are already set. INTERLEAVE and
// TRANSPOSE count as switched on unless their value is NO or FALSE, in any case.
INSTANTIATE_TEST_SUITE_P(
    Commands, FormatTest,
    ::testing::Values(
        FormatCase{"FORMAT DATATYPE=DNA;", true, true, false, '?', '-', '.', false, {}},
        FormatCase{
            "format datatype=rna missing=n gap=~;", true, true, true, 'N', '~', '.', false, {}},
        FormatCase{
            "FORMAT DATATYPE=PROTEIN MATCHING=:;", true, false, false, '?', '-', ':', false, {}},
        // Only the keyword MATCHING names the matching symbol.
        FormatCase{"FORMAT MATCHCHAR=:;", true, false, false, '?', '-', '.', false, {}},
        FormatCase{"FORMAT MISSING=?? GAP=-;", true, false, false, '?', '-', '.', false, {}},
        FormatCase{"FORMAT DATATYPE= DNA GAP = * ;", true, true, false, '?', '*', '.', false, {}},
        FormatCase{"FORMAT INTERLEAVE DATATYPE=DNA;", true, true, false, '?', '-', '.', true, {}},
        FormatCase{"FORMAT INTERLEAVE=YES;", true, false, false, '?', '-', '.', true, {}},
        FormatCase{"FORMAT INTERLEAVED;", true, false, false, '?', '-', '.', true, {}},
        // Switched off counts as absent.
        FormatCase{
            "FORMAT DATATYPE=DNA INTERLEAVE=NO;", true, true, false, '?', '-', '.', false, {}},
        FormatCase{"FORMAT INTERLEAVE = false;", true, false, false, '?', '-', '.', false, {}},
        FormatCase{
            "FORMAT TRANSPOSE=NO DATATYPE=DNA;", true, true, false, '?', '-', '.', false, {}},
        FormatCase{"FORMAT TRANSPOSE=FALSE;", true, false, false, '?', '-', '.', false, {}},
        FormatCase{"FORMAT DATATYPE=DNA", false, false, false, '?', '-', '.', false, {noSemicolon}},
        FormatCase{"FORMAT INTERLEAVE TRANSPOSE GAP=*;",
                   false,
                   false,
                   false,
                   '?',
                   '*',
                   '.',
                   true,
                   {transposed}},
        FormatCase{
            "FORMAT TRANSPOSE=YES;", false, false, false, '?', '-', '.', false, {transposed}},
        // As IQ-TREE writes it: DNA, or RNA when the residues say so (see the document tests).
        FormatCase{
            "FORMAT DATATYPE=NUCLEOTIDE MISSING=0;", true, true, false, '0', '-', '.', false, {}},
        FormatCase{
            "FORMAT DATATYPE=STANDARD;", false, false, false, '?', '-', '.', false, {badType}}));

// Three commands on one settings object: the second names only MISSING, so the type, the layout
// and the gap of the first must still stand after it.
TEST(Format, LaterCommandsChangeOnlyWhatTheyName) {
    Failures failures(nullptr);
    FormatSettings format;
    std::string first = "FORMAT DATATYPE=RNA INTERLEAVE GAP=~;";
    std::string second = "FORMAT MISSING=X;";
    EXPECT_TRUE(parseFormat(first, format, failures));
    EXPECT_TRUE(parseFormat(second, format, failures));
    EXPECT_TRUE(format.nucleic);
    EXPECT_TRUE(format.rna);
    EXPECT_TRUE(format.interleaved);
    EXPECT_EQ(format.gapChar, '~');
    EXPECT_EQ(format.missingChar, 'X');
    // Naming another type clears nucleic and rna together. INTERLEAVE=NO is treated as if it were
    // absent, so it does not take back the INTERLEAVE of the first command.
    std::string protein = "FORMAT DATATYPE=PROTEIN INTERLEAVE=NO;";
    EXPECT_TRUE(parseFormat(protein, format, failures));
    EXPECT_FALSE(format.nucleic);
    EXPECT_FALSE(format.rna);
    EXPECT_TRUE(format.interleaved);
}

} // namespace
