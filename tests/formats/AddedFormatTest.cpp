// A descriptor added once to the list is a format everywhere the converter names, chooses,
// reads and writes formats.
#include "tools/Conversion.h"
#include "tools/FormatNames.h"
#include "tools/Formats.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Lookups that find no format give a null pointer; naming that "none" lets the tests below compare
// each outcome as a plain string.
const char* nameOf(const Alnconv::Format* format) {
    return format ? format->name : "none";
}

TEST(AddedFormat, IsInTheListAfterTheProductsFormats) {
    const auto& all = Zent::formatDescriptors();
    // Seven is the six names the next test lists ahead of "added", plus "added" itself, so another
    // format in the list changes this count and those strings.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_STREQ(all.back()->name, "added");
    EXPECT_STREQ(Alnconv::formats().back().name, "added");
}

TEST(AddedFormat, IsNamedForFromAndTo) {
    EXPECT_EQ(Alnconv::formatNames(false), "msa, msf, nex, phy, fasta, phylip-relaxed or added");
    // The list for output leaves out msa, which can be read but not written.
    EXPECT_EQ(Alnconv::formatNames(true), "msf, nex, phy, fasta, phylip-relaxed or added");
    EXPECT_STREQ(nameOf(Alnconv::formatNamed("added")), "added");
    // Pointers are compared here, so the alias has to lead to the very same Format and not to an
    // equal copy.
    EXPECT_EQ(Alnconv::formatNamed("plus-one"), Alnconv::formatNamed("added"));
    EXPECT_EQ(Alnconv::otherFormatNames("added"), "plus-one");
}

TEST(AddedFormat, IsKnownByItsExtensionAndByItsHeader) {
    ZentTest::TempDir dir;
    // Empty, so only the extension can name it, and in capitals, so the match has to ignore case.
    const std::string named = dir.write("a.ADD", "");
    // Without an extension the choice falls to the header test, which needs the whole first line
    // "ADDED" with its newline.
    const std::string unnamed = dir.write("data", "ADDED\nx AC\n");
    EXPECT_STREQ(nameOf(Alnconv::inputFormatOf(named.c_str(), named.c_str())), "added");
    EXPECT_STREQ(nameOf(Alnconv::inputFormatOf(unnamed.c_str(), unnamed.c_str())), "added");
    EXPECT_STREQ(nameOf(Alnconv::outputFormatOf("out.add")), "added");
    // The extension is "add": a longer one that merely begins with it names no format.
    EXPECT_STREQ(nameOf(Alnconv::outputFormatOf("out.added")), "none");
}

// --help names its header test with the others, after the list's header tests and before any
// guess by shape, as the tests are tried.
TEST(AddedFormat, IsNamedByItsContentTestInTheHelp) {
    EXPECT_EQ(Alnconv::contentSigns(),
              "MMSA (msa), #NEXUS (nex), > (fasta), ADDED (added), a line holding MSF: with a "
              "line beginning // after it (msf), a first line of two integers or a tree ahead "
              "of such a line (phy)");
}

TEST(AddedFormat, IsWrittenAndReadByTheConverter) {
    ZentTest::TempDir dir;
    const std::string fasta = dir.write("in.fa", ">x\nAC-G\n>y\nA-CG\n");
    const std::string added = dir.file("out.add");
    // The request is given the strings' own character pointers, so fasta, added and back have to
    // outlive the runs that use them.
    Alnconv::Request request;
    request.input = fasta.c_str();
    request.output = added.c_str();
    request.to = Alnconv::formatNamed("added");
    EXPECT_EQ(Alnconv::run(request, stdout, stderr), 0);
    EXPECT_EQ(ZentTest::readFile(added), "ADDED\nx AC-G\ny A-CG\n");
    const std::string back = dir.file("back.fa");
    // The same request now runs the other way: the file just written becomes the input, and its
    // gaps have to come back in the same columns.
    request.input = added.c_str();
    request.output = back.c_str();
    request.to = Alnconv::formatNamed("fasta");
    EXPECT_EQ(Alnconv::run(request, stdout, stderr), 0);
    EXPECT_EQ(ZentTest::readFile(back), ">x\nAC-G\n>y\nA-CG\n");
}

} // namespace
