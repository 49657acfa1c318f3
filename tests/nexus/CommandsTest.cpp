#include "nexus/NexusReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;
using Zent::DimensionsBlock;

const std::string noNtax = "Error parsing DIMENSIONS line: cannot find NTAX";
const std::string noNchar = "Error parsing DIMENSIONS line: cannot find NCHAR";

struct DimensionsCase {
    const char* line;
    DimensionsBlock block;
    bool accepted;
    int ntax;
    int nchar;
    Messages messages;
};

void PrintTo(const DimensionsCase& c, std::ostream* out) {
    *out << (c.block == DimensionsBlock::Taxa ? "TAXA: " : "DATA: ") << c.line;
}

class DimensionsTest : public ::testing::TestWithParam<DimensionsCase> {};

TEST_P(DimensionsTest, SetsPositiveCountsOnly) {
    const DimensionsCase& c = GetParam();
    cmn::OpContext context;
    Zent::NexusReader reader("in.nex", &context);
    std::string line = c.line;
    EXPECT_EQ(reader.parseDimensions(line, c.block), c.accepted);
    EXPECT_EQ(reader.ntax, c.ntax);
    EXPECT_EQ(reader.nchar, c.nchar);
    EXPECT_EQ(context.messages(), c.messages);
    EXPECT_EQ(reader.failed, !c.accepted);
    EXPECT_EQ(context.failCalls(), static_cast<int>(c.messages.size()));
}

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
    Zent::NexusReader reader("in.nex", nullptr);
    std::string first = "DIMENSIONS NTAX=4 NCHAR=6;";
    std::string second = "DIMENSIONS NTAX=0 NCHAR=-1;";
    EXPECT_TRUE(reader.parseDimensions(first, DimensionsBlock::Data));
    EXPECT_TRUE(reader.parseDimensions(second, DimensionsBlock::Data));
    EXPECT_EQ(reader.ntax, 4);
    EXPECT_EQ(reader.nchar, 6);
    EXPECT_FALSE(reader.failed);
}

TEST(Dimensions, DataBlockMayLeaveOutNtaxOnlyAfterATaxaBlockGaveOne) {
    struct Step {
        const char* taxaLine;
        bool accepted;
        int ntax;
    };
    for (Step step : {Step{"DIMENSIONS NTAX=4;", true, 4}, Step{"DIMENSIONS NTAX=0;", false, 0},
                      Step{nullptr, false, 0}}) {
        cmn::OpContext context;
        Zent::NexusReader reader("in.nex", &context);
        if (step.taxaLine) {
            std::string taxa = step.taxaLine;
            ASSERT_TRUE(reader.parseDimensions(taxa, DimensionsBlock::Taxa));
        }
        std::string data = "DIMENSIONS NCHAR=7;";
        EXPECT_EQ(reader.parseDimensions(data, DimensionsBlock::Data), step.accepted);
        EXPECT_EQ(reader.ntax, step.ntax);
        EXPECT_EQ(context.messages(), step.accepted ? Messages{} : Messages{noNtax});
    }
}

TEST(Dimensions, DataBlockNtaxDoesNotCountAsATaxaBlock) {
    cmn::OpContext context;
    Zent::NexusReader reader("in.nex", &context);
    std::string data = "DIMENSIONS NTAX=4 NCHAR=7;";
    std::string later = "DIMENSIONS NCHAR=7;";
    EXPECT_TRUE(reader.parseDimensions(data, DimensionsBlock::Data));
    EXPECT_FALSE(reader.parseDimensions(later, DimensionsBlock::Data));
    EXPECT_EQ(context.messages(), Messages{noNtax});
}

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

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.line;
}

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, SetsTypeSymbolsAndLayout) {
    const FormatCase& c = GetParam();
    cmn::OpContext context;
    Zent::NexusReader reader("in.nex", &context);
    std::string line = c.line;
    EXPECT_EQ(reader.parseFormat(line), c.accepted);
    EXPECT_EQ(reader.nucleic, c.nucleic);
    EXPECT_EQ(reader.rna, c.rna);
    EXPECT_EQ(reader.missingChar, c.missing);
    EXPECT_EQ(reader.gapChar, c.gap);
    EXPECT_EQ(reader.matchChar, c.match);
    EXPECT_EQ(reader.interleaved, c.interleaved);
    EXPECT_EQ(context.messages(), c.messages);
    EXPECT_EQ(reader.failed, !c.accepted);
}

const std::string noSemicolon = "Format line missing ';' character";
const std::string transposed = "Cannot read transposed matrices";
const std::string badType = "Cannot find DATATYPE in format line";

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
        FormatCase{"FORMAT DATATYPE=NUCLEOTIDE MISSING=0;",
                   false,
                   false,
                   false,
                   '0',
                   '-',
                   '.',
                   false,
                   {badType}},
        FormatCase{
            "FORMAT DATATYPE=STANDARD;", false, false, false, '?', '-', '.', false, {badType}}));

TEST(Format, LaterCommandsChangeOnlyWhatTheyName) {
    Zent::NexusReader reader("in.nex", nullptr);
    std::string first = "FORMAT DATATYPE=RNA INTERLEAVE GAP=~;";
    std::string second = "FORMAT MISSING=X;";
    EXPECT_TRUE(reader.parseFormat(first));
    EXPECT_TRUE(reader.parseFormat(second));
    EXPECT_TRUE(reader.nucleic);
    EXPECT_TRUE(reader.rna);
    EXPECT_TRUE(reader.interleaved);
    EXPECT_EQ(reader.gapChar, '~');
    EXPECT_EQ(reader.missingChar, 'X');
    std::string protein = "FORMAT DATATYPE=PROTEIN INTERLEAVE=NO;";
    EXPECT_TRUE(reader.parseFormat(protein));
    EXPECT_FALSE(reader.nucleic);
    EXPECT_FALSE(reader.rna);
    EXPECT_TRUE(reader.interleaved);
}

} // namespace
