/*
 * Checks how a format is chosen for an input file, for an output path and from a name on the
 * command line. Inputs go by extension first and by content after that, outputs by extension
 * alone. The choices come back as pointers, null when nothing fits.
 */
#include "tools/Formats.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Turns the null of a failed choice into "none", so that the tables can expect it like a name.
const char* nameOf(const Alnconv::Format* format) {
    return format ? format->name : "none";
}

TEST(FormatChoice, ExtensionsOfAllFormatsComeBeforeAnyContentTest) {
    ZentTest::TempDir dir;
    struct Case {
        std::string file;
        const char* bytes;
        const char* format;
    };
    // Empty files show that a known extension needs no content. In "b.phy.txt" only the last
    // extension counts, so it is the "2 2" header that gives phy.
    const Case cases[] = {
        {"a.msa", "", "msa"},
        {"A.MSF", "", "msf"},
        {"a.nex", "MMSA", "nex"}, // the NEXUS name wins over the native content
        {"a.msa", "#NEXUS", "msa"},
        {"a.phylip", "", "phy"},
        {"set.tar.phy", "", "phy"},
        {"a.fa", "MMSA", "fasta"},
        {"a.FASTA", "", "fasta"},
        {"a.afa", "", "fasta"},
        {"a.fas", "", "fasta"},
        {"native.dat", "MMSA\0\0\0\1", "msa"},
        {"tree.txt", "\n #nexus\n", "nex"},
        {"seqs.txt", "\n>a\nAC\n", "fasta"},
        {"b.phy.txt", "2 2\na AC\n", "phy"},
        {"plain", "hello", "none"},
    };
    for (const Case& c : cases) {
        std::string path = dir.write(c.file, c.bytes);
        EXPECT_STREQ(nameOf(Alnconv::inputFormatOf(path.c_str(), path.c_str())), c.format)
            << c.file;
    }
    EXPECT_STREQ(
        nameOf(Alnconv::inputFormatOf(dir.file("missing").c_str(), dir.file("missing").c_str())),
        "none");
}

TEST(FormatChoice, OutputsGoByTheirExtensionOnly) {
    ZentTest::TempDir dir;
    // The same content in an input would give nex, as tree.txt does above.
    const std::string nexusText = dir.write("old.txt", "#NEXUS\n");
    EXPECT_STREQ(nameOf(Alnconv::outputFormatOf(nexusText.c_str())), "none");
    EXPECT_STREQ(nameOf(Alnconv::outputFormatOf("out.Nex")), "nex");
    EXPECT_STREQ(nameOf(Alnconv::outputFormatOf("out.afa")), "fasta");
    // The native format is recognised although it cannot be written, so a caller must look at
    // writable as well as for null.
    const Alnconv::Format* native = Alnconv::outputFormatOf("out.msa");
    ASSERT_TRUE(native);
    EXPECT_FALSE(native->writable);
}

TEST(FormatChoice, NamesForTheCommandLine) {
    EXPECT_EQ(Alnconv::formatNames(false),
              "msa, msf, nex, phy, clustal, stockholm, fasta or phylip-relaxed");
    EXPECT_EQ(Alnconv::formatNames(true),
              "msf, nex, phy, clustal, stockholm, fasta or phylip-relaxed");
    // Addresses are compared, so the lookup must return the table's own entry, not a copy.
    for (const Alnconv::Format& format : Alnconv::formats())
        EXPECT_EQ(Alnconv::formatNamed(format.name), &format);
    // Names are case-sensitive, unlike extensions.
    EXPECT_FALSE(Alnconv::formatNamed("PHY"));
    EXPECT_EQ(Alnconv::formatNamed("phylip"), Alnconv::formatNamed("phy"));
    EXPECT_EQ(Alnconv::formatNamed("phy")->nameLimit, 10u);
    EXPECT_STREQ(Alnconv::formatNamed("phy")->alternative, "phylip-relaxed");
}

} // namespace
