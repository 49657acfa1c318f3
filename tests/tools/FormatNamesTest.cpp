// The names other tools of the field give the converter's formats, taken by --from and --to.

#include "tools/FormatNames.h"
#include "RunAlnconv.h"
#include "tools/Formats.h"

#include <gtest/gtest.h>

namespace {

using ZentTest::expectRun;

struct OtherName {
    const char* name;
    const char* format;
};

// esl-reformat: afa, phylip, phylips; seqret: fasta, pearson, msf, nexus, nexusnon, paup,
// paupnon, phylip, phylipnon, phylip3.
const OtherName otherNames[] = {
    {"nexus", "nex"},   {"nexusnon", "nex"}, {"paup", "nex"},      {"paupnon", "nex"},
    {"phylip", "phy"},  {"phylips", "phy"},  {"phylipnon", "phy"}, {"phylip3", "phy"},
    {"fa", "fasta"},    {"afa", "fasta"},    {"pearson", "fasta"}, {"msf", "msf"},
    {"fasta", "fasta"}, {"nex", "nex"},
};

TEST(FormatNames, EachNameMeansItsFormat) {
    for (const OtherName& other : otherNames) {
        ASSERT_TRUE(Alnconv::formatNamed(other.name)) << other.name;
        EXPECT_STREQ(Alnconv::formatNamed(other.name)->name, other.format) << other.name;
    }
    for (const char* unknown : {"", "stockholm", "clustal", "a2m", "gcg", "PHYLIP", "nexu"})
        EXPECT_FALSE(Alnconv::formatNamed(unknown)) << unknown;
    EXPECT_EQ(Alnconv::otherFormatNames("phy"), "phylip, phylips, phylipnon, phylip3");
    EXPECT_EQ(Alnconv::otherFormatNames("msa"), "");
}

using FormatNamesRun = ZentTest::AlnconvTest;

// Written and read back under every other name, as under the format's own.
TEST_F(FormatNamesRun, TheConverterTakesThemForReadingAndWriting) {
    write("in.fa", ">Alpha\nMKVLA-GHEW\n>Beta\nMKV-AQGHEW\n");
    for (const OtherName& other : otherNames) {
        const ZentTest::Result own = run({"--to", other.format, "in.fa", "-"});
        ASSERT_EQ(own.status, 0) << other.format;
        expectRun(run({"--to", other.name, "in.fa", "-"}), 0, own.out, "");
        write("written.txt", own.out);
        expectRun(run({"--from", other.name, "written.txt", "-"}), 0,
                  ">Alpha\nMKVLA-GHEW\n>Beta\nMKV-AQGHEW\n", "");
    }
}

TEST_F(FormatNamesRun, AnUnknownNameListsTheAcceptedOnes) {
    write("in.fa", ">a\nAC\n");
    const std::string others = "other names: nexus, nexusnon, paup, paupnon, phylip, phylips, "
                               "phylipnon, phylip3, fa, afa, pearson";
    const char* const hint = "Try 'alnconv --help' for more information.\n";
    expectRun(run({"--from", "stockholm", "in.fa", "-"}), 2, "",
              "alnconv: unknown input format 'stockholm' (choose msa, msf, nex, phy, fasta or "
              "phylip-relaxed; " +
                  others + ")\n" + hint);
    expectRun(run({"--to", "clustal", "in.fa", "-"}), 2, "",
              "alnconv: unknown output format 'clustal' (msf, nex, phy, fasta or "
              "phylip-relaxed; " +
                  others + ")\n" + hint);
}

} // namespace
