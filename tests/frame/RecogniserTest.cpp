/*
 * Checks how a file is recognised as an alignment format, by a few characters of its path or by
 * the bytes at its start. The path tests need no file, while the content tests write small files
 * into a temporary directory and pass on their paths. Accepted and refused inputs that differ by
 * little stand side by side, so together they fix where each rule ends.
 */
#include "common/Recogniser.h"
#include "msa/MsaFormat.h"
#include "nexus/NexusFormat.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Zent::compareNoCase;
using Zent::matchesExtension;
using Zent::Msa::isMsaFile;
using Zent::Nexus::isNexusFile;

struct ExtensionCase {
    const char* path;
    const char* ext;
    bool matches;
};

void PrintTo(const ExtensionCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.path) << (c.matches ? " matches " : " does not match ")
        << c.ext;
}

class ExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionTest, ComparesThreeCharactersAfterTheLastDot) {
    const ExtensionCase& c = GetParam();
    EXPECT_EQ(matchesExtension(c.path, c.ext), c.matches) << c.path << " vs " << c.ext;
}

// Only three characters after the last dot count, so "align.msabak" matches while "align.ms" is
// too short. The dot is sought in the whole path, directories included: in "data.msf/readme" the
// last one belongs to the directory, and the path matches "msf".
INSTANTIATE_TEST_SUITE_P(
    Paths, ExtensionTest,
    ::testing::Values(
        ExtensionCase{"ALIGN.MSA", "msa", true}, ExtensionCase{"align.Msa", "msa", true},
        ExtensionCase{"align.msa", "msa", true}, ExtensionCase{"align.msabak", "msa", true},
        ExtensionCase{"align.msa2", "msa", true}, ExtensionCase{"align.ms", "msa", false},
        ExtensionCase{"align.", "msa", false}, ExtensionCase{"align", "msa", false},
        ExtensionCase{"set.tar.phy", "phy", true}, ExtensionCase{"data.msf/readme", "msf", true},
        ExtensionCase{"dir.nex/align", "nex", true}, ExtensionCase{"a.nex.phy", "nex", false},
        ExtensionCase{"", "nex", false}, ExtensionCase{".NEX", "nex", true}));

TEST(CompareNoCase, IsThreeWayOverExactlyNBytes) {
    EXPECT_EQ(compareNoCase("msa", "MSA", 3), 0);
    // The result is exactly -1, 0 or 1, so a caller may compare it with these values and not just
    // with its sign.
    EXPECT_EQ(compareNoCase("msa", "msb", 3), -1);
    EXPECT_EQ(compareNoCase("msb", "MSA", 3), 1);
    EXPECT_EQ(compareNoCase("msa", "ms", 3), 1); // the terminator differs
    EXPECT_EQ(compareNoCase("abc", "xyz", 0), 0);
}

TEST(ContentTests, MsaMagicIsFourExactBytes) {
    ZentTest::TempDir dir;
    EXPECT_TRUE(isMsaFile(dir.write("a.dat", "MMSA").c_str()));
    // The length is passed because the literal holds zero bytes. Without it the string would end
    // after "MMSA" and repeat the case above.
    EXPECT_TRUE(isMsaFile(dir.write("b.dat", std::string("MMSA\0\0\0\1", 8)).c_str()));
    EXPECT_FALSE(isMsaFile(dir.write("c.dat", "MMS").c_str()));
    // Case counts here, unlike in the NEXUS header.
    EXPECT_FALSE(isMsaFile(dir.write("d.dat", "mmsa").c_str()));
    EXPECT_FALSE(isMsaFile(dir.write("e.dat", "").c_str()));
    EXPECT_FALSE(isMsaFile(dir.file("missing.dat").c_str()));
}

struct NexusHeaderCase {
    const char* text;
    bool isNexus;
};

void PrintTo(const NexusHeaderCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.text)) << (c.isNexus ? " is" : " is not")
        << " NEXUS";
}

class NexusContentTest : public ::testing::TestWithParam<NexusHeaderCase> {};

TEST_P(NexusContentTest, FirstWordUpperCasedIsTheHeader) {
    ZentTest::TempDir dir;
    std::string path = dir.write("tree.txt", GetParam().text);
    EXPECT_EQ(isNexusFile(path.c_str()), GetParam().isNexus) << GetParam().text;
}

// Leading whitespace is skipped, and only whitespace or the end of the file closes the word. So
// "#NEXUS;" fails because the semicolon belongs to the word, and a byte order mark fails because
// its three bytes come before the '#'.
INSTANTIATE_TEST_SUITE_P(
    Headers, NexusContentTest,
    ::testing::Values(NexusHeaderCase{"#NEXUS\n", true},
                      NexusHeaderCase{"#nexus\nbegin data;", true},
                      NexusHeaderCase{"\n\n  \t#NeXuS", true}, NexusHeaderCase{"#NEXUS;\n", false},
                      NexusHeaderCase{"\xEF\xBB\xBF#NEXUS\n", false},
                      NexusHeaderCase{"#NEXUSX\n", false}, NexusHeaderCase{"#NEXU\n", false},
                      NexusHeaderCase{"", false}, NexusHeaderCase{"BEGIN DATA;", false}));

// The big file is a single word of 6 + 4194304 bytes. /dev/zero never ends and holds no
// whitespace, so this test finishes only if isNexusFile stops reading by itself.
TEST(ContentTests, NexusTestOnMissingFileAndHugeWordIsFalse) {
    ZentTest::TempDir dir;
    EXPECT_FALSE(isNexusFile(dir.file("missing").c_str()));
    EXPECT_FALSE(isNexusFile(dir.write("big", "#NEXUS" + std::string(1 << 22, 'x')).c_str()));
    EXPECT_FALSE(isNexusFile("/dev/zero"));
}

} // namespace
