// The names other tools of the field give the converter's formats, taken by --from and --to.

#include "tools/FormatNames.h"
#include "RunAlnconv.h"
#include "tools/Formats.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using ZentTest::expectRun;

// Each format with the names that mean it: esl-reformat's afa, phylip and phylips; seqret's
// fasta, pearson, msf, nexus, nexusnon, paup, paupnon, phylip, phylipnon and phylip3.
const std::map<std::string, std::vector<std::string>> namesOf = {
    {"nex", {"nex", "nexus", "nexusnon", "paup", "paupnon"}},
    {"phy", {"phy", "phylip", "phylips", "phylipnon", "phylip3"}},
    {"fasta", {"fasta", "fa", "afa", "pearson"}},
    {"msf", {"msf"}},
};

TEST(FormatNames, EachNameMeansItsFormat) {
    for (const auto& [format, names] : namesOf)
        for (const std::string& name : names) {
            ASSERT_TRUE(Alnconv::formatNamed(name)) << name;
            EXPECT_EQ(Alnconv::formatNamed(name)->name, format) << name;
        }
    for (const char* unknown : {"", "stockholm", "clustal", "a2m", "gcg", "PHYLIP", "nexu"})
        EXPECT_FALSE(Alnconv::formatNamed(unknown)) << unknown;
    EXPECT_EQ(Alnconv::otherFormatNames("phy"), "phylip, phylips, phylipnon, phylip3");
    EXPECT_EQ(Alnconv::otherFormatNames("msa"), "");
}

// --help says what each content test looks for, so a format with one says it too.
TEST(FormatNames, EveryContentTestIsNamedForTheHelp) {
    for (const Alnconv::Format& format : Alnconv::formats())
        EXPECT_EQ(format.contentSign != nullptr, format.headerTest || format.shapeTest)
            << format.name;
}

using FormatNamesRun = ZentTest::AlnconvTest;

// Written and read back under every other name, as under the format's own.
TEST_F(FormatNamesRun, TheConverterTakesThemForReadingAndWriting) {
    write("in.fa", ">Alpha\nMKVLA-GHEW\n>Beta\nMKV-AQGHEW\n");
    for (const auto& [format, names] : namesOf) {
        const ZentTest::Result own = run({"--to", format, "in.fa", "-"});
        ASSERT_EQ(own.status, 0) << format;
        write("written.txt", own.out);
        for (const std::string& name : names) {
            expectRun(run({"--to", name, "in.fa", "-"}), 0, own.out, "");
            expectRun(run({"--from", name, "written.txt", "-"}), 0,
                      ">Alpha\nMKVLA-GHEW\n>Beta\nMKV-AQGHEW\n", "");
        }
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
