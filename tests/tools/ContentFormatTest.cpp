// The converter's recogniser for inputs whose names tell no format.

#include "tools/ContentFormat.h"
#include "tools/Formats.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The bytes are a std::string because the native magic holds zero bytes; its case passes the
// length 8, without which the string would end after MMSA.
struct Case {
    const char* what;
    std::string bytes;
    const char* format; // empty when no format holds
};

// Stops short of the "//" line, so that each MSF case adds the separator, indents it, leaves it
// out or puts it first.
const std::string msfHead = "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n"
                            "  globins.msf  MSF: 10  Type: P  22/12/26  Check: 1234  ..\n\n"
                            " Name: Alpha  Len: 10  Check: 617  Weight: 1.00\n";

TEST(ContentFormat, EachFormatByWhatItsFileHolds) {
    // Most formats stand beside a near miss that must give the empty string: "2\t4" is a PHYLIP
    // header, while "2\n4", with its integers on two lines, and "2 4x" are not.
    const Case cases[] = {
        {"native magic", std::string("MMSA\0\0\0\1", 8), "msa"},
        {"NEXUS in any case, after blanks", "\n #nexus\nbegin data;\n", "nex"},
        {"FASTA", "\n>a\nAC\n", "fasta"},
        {"Clustal", "CLUSTAL O(1.2.4) multiple sequence alignment\n\na AC\n", "clustal"},
        {"Clustal as MUSCLE writes it", "MUSCLE (3.8) multiple sequence alignment\n", "clustal"},
        {"Stockholm", "\n# STOCKHOLM 1.0\na AC\n//\n", "stockholm"},
        {"Stockholm without its blank", "#STOCKHOLM 1.0\n", ""},
        {"MSF", msfHead + "\n//\n\nAlpha MKVLA\n", "msf"},
        {"MSF, the separator indented", msfHead + "  //\n", "msf"},
        {"MSF without its separator", msfHead + "\nAlpha MKVLA\n", ""},
        {"a separator ahead of the MSF line", "//\n" + msfHead, ""},
        {"'>' ahead of MSF's markers", ">a MSF: 1\n//\nAC\n", "fasta"},
        {"PHYLIP header", "2 4\nAlpha     MKVL\nBeta      MKV-\n", "phy"},
        {"PHYLIP header after blank lines, with options", "\n\n   10   200 I\n", "phy"},
        {"PHYLIP header, tab separated", "2\t4\r\n", "phy"},
        {"tree ahead of the header", "((a:1,b:2):1,c:3);\n3 4\n", "phy"},
        {"tree and TRANSLATE ahead of the header",
         "((1:0.1,2:0.2):0.1,3:0.3);\nTRANSLATE\n1 Alder,\n2 Birch,\n3 Cedar;\n3 4\n", "phy"},
        {"a tree alone", "((a:1,b:2):1,c:3);\n", ""},
        {"one integer", "2\n4\n", ""},
        {"an integer and a word", "3 little pigs\n", ""},
        {"digits run into letters", "2 4x\n", ""},
        {"a negative count", "-2 4\n", ""},
        {"plain text", "hello\n", ""},
        {"empty", "", ""},
    };
    ZentTest::TempDir dir;
    // All cases are written under the one name "data", which has no extension to go by; c.what
    // tells which of them failed.
    for (const Case& c : cases) {
        const std::string path = dir.write("data", c.bytes);
        EXPECT_EQ(Alnconv::contentFormatOf(path.c_str()), c.format) << c.what;
    }
    // A file that cannot be opened gives the same empty answer as one of no known format.
    EXPECT_EQ(Alnconv::contentFormatOf(dir.file("missing").c_str()), "");
}

// The name's extension is asked first; the content only of the file at the other path.
TEST(ContentFormat, TheNameDecidesBeforeTheContent) {
    ZentTest::TempDir dir;
    // The header line alone is enough to be taken for PHYLIP, with no sequences after it.
    const std::string phylip = dir.write("data", "2 4\n");
    // Name and content disagree here, and the name wins.
    EXPECT_STREQ(Alnconv::inputFormatOf("x.nex", phylip.c_str())->name, "nex");
    EXPECT_STREQ(Alnconv::inputFormatOf("", phylip.c_str())->name, "phy");
    // .gz names a compression and no format, so the content is asked, as it is for the empty name.
    EXPECT_STREQ(Alnconv::inputFormatOf("x.gz", phylip.c_str())->name, "phy");
}

} // namespace
