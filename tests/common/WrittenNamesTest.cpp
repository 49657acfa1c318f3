#include "common/WrittenNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(WrittenNames, Msf) {
    EXPECT_EQ(Zent::msfWrittenName("beta one"), "beta_one");
    EXPECT_EQ(Zent::msfWrittenName(std::string(130, 'n')), std::string(Zent::msfNameWidth, 'n'));
    EXPECT_EQ(Zent::msfWrittenName(" a\tb\nc "), "_a_b_c_");
    EXPECT_EQ(Zent::msfWrittenName("keep/1-20"), "keep/1-20");
    EXPECT_EQ(Zent::msfWrittenName(""), "unnamed");
}

struct NameCase {
    std::string name;
    std::string written;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class NexusWrittenNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NexusWrittenNameTest, WritesANameTheReaderReadsBack) {
    EXPECT_EQ(Zent::nexusWrittenName(GetParam().name), GetParam().written);
}

// A blank is written as an underscore, so a name with an underscore of its own needs quotes to
// keep the two apart. Apostrophes are dropped before the empty check: two of them alone give
// "unnamed". A replaced ';' does not itself call for quotes.
INSTANTIATE_TEST_SUITE_P(
    WrittenNames, NexusWrittenNameTest,
    ::testing::Values(NameCase{"alpha", "alpha"}, NameCase{"beta one", "beta_one"},
                      NameCase{"my_seq", "'my_seq'"}, NameCase{"O'Neil x", "ONeil_x"},
                      NameCase{"a_b c", "'a_b c'"}, NameCase{"Gamma-3", "'Gamma-3'"},
                      NameCase{"x (y)", "'x (y)'"}, NameCase{"a,b:c=d*e", "'a,b:c=d*e'"},
                      NameCase{"q\"x`y", "'q\"x`y'"}, NameCase{"1+2<3>4~5", "'1+2<3>4~5'"},
                      NameCase{"{a}/b\\c", "'{a}/b\\c'"}, NameCase{"a;b", "a_b"},
                      NameCase{"x[1]", "x_1_"}, NameCase{"tab\tname", "tab_name"},
                      NameCase{"cr\rlf\nvt\vff\f", "cr_lf_vt_ff_"}, NameCase{"a b;c", "a_b_c"},
                      NameCase{"semi;and_under", "'semi_and_under'"},
                      NameCase{"odd.#!?%&", "odd.#!?%&"}, NameCase{"", "unnamed"},
                      NameCase{"''", "unnamed"}, NameCase{"'_'", "'_'"}));

// The suffix makeUnique gave each name, empty for the names it kept.
Strings suffixesOf(const std::vector<Zent::Suffixed>& changed, std::size_t count) {
    Strings suffixes(count);
    for (const Zent::Suffixed& name : changed)
        suffixes.at(name.index) = name.suffix;
    return suffixes;
}

// A repeated name's suffix skips every name of the file, a later one's too, and goes inside
// NEXUS quotes.
TEST(WrittenNames, NexusRepeatedNamesGetSuffixes) {
    Strings written = {"x", "a.1", "x", "x.1", "a", "a", "x", "'q_r'", "'q_r'"};
    Zent::makeUnique(written, Zent::WrittenNames::Quotes::Nexus);
    EXPECT_EQ(written, (Strings{"x", "a.1", "x.2", "x.1", "a", "a.2", "x.3", "'q_r'", "'q_r.1'"}));
}

TEST(WrittenNames, UniqueNamesAreKeptAsTheyAre) {
    const Strings names = {"b", "a", "a.1", "c d"};
    Strings written = names;
    EXPECT_TRUE(Zent::makeUnique(written, Zent::WrittenNames::Quotes::None, 3).empty());
    EXPECT_EQ(written, names);
}

// Readers take a NUL byte for the end of a name: every rule writes it as '_'.
TEST(WrittenNames, NoRuleWritesANul) {
    const std::string name("a\0b", 3);
    EXPECT_EQ(Zent::msfWrittenName(name), "a_b");
    EXPECT_EQ(Zent::nexusWrittenName(name), "a_b");
    EXPECT_EQ(Zent::phylipWrittenName(name), "a_b");
    EXPECT_EQ(Zent::relaxedPhylipWrittenName(name), "a_b");
    EXPECT_EQ(Zent::mrbayesWrittenName(name), "a_b");
}

TEST(WrittenNames, PhylipKeepsTheField) {
    EXPECT_EQ(Zent::phylipWrittenName("Sequence-Two"), "Sequence-T");
    EXPECT_EQ(Zent::phylipWrittenName("a b       c"), "a b");
    EXPECT_EQ(Zent::phylipWrittenName("Short"), "Short");
    EXPECT_EQ(Zent::phylipWrittenName(""), "");
}

// A cut never splits a UTF-8 character: half of one is a byte that UTF-8 readers (Python,
// Biopython) refuse to decode. Bytes that are not UTF-8 are cut where the width says.
TEST(WrittenNames, CutsKeepWholeUtf8Characters) {
    // The tenth byte of this name is the first of 'é'.
    EXPECT_EQ(Zent::phylipWrittenName(u8"Ünïcødé_long"), u8"Ünïcød");
    // Three-byte characters: the field holds three of them.
    EXPECT_EQ(Zent::phylipWrittenName(u8"名前名前"), u8"名前名");
    EXPECT_EQ(Zent::phylipWrittenName("abcdefghi\xe9"
                                      "xyz"),
              "abcdefghi\xe9");
    EXPECT_EQ(Zent::phylipWrittenName("abcdefghij\xa9\xa9\xa9\xa9"), "abcdefghij");
    EXPECT_EQ(Zent::phylipWrittenName("abcdefg\xa9\xa9\xa9\xa9"), "abcdefg\xa9\xa9\xa9");
    EXPECT_EQ(Zent::msfWrittenName(std::string(127, 'n') + u8"é"), std::string(127, 'n'));
    // The suffix of a repeated name takes the place of whole characters too.
    Zent::WrittenNames names(Zent::WrittenNames::Quotes::None, {});
    names.claim(u8"aÜnïcød", 10);
    EXPECT_EQ(names.claim(u8"aÜnïcød", 10).written, u8"aÜnïc.1");
}

// In a field of fixed width the suffix takes the place of the last characters, and the
// shortened names skip names already claimed or reserved like any other.
TEST(WrittenNames, SuffixesKeepWithinTheWidth) {
    Zent::WrittenNames names(Zent::WrittenNames::Quotes::None, {"abcd", "ab.1"});
    Strings written;
    // At width 4 the second "abcd" is cut to "ab" and passes over the reserved "ab.1" to "ab.2";
    // "ab.1" itself still gets its reserved name.
    for (const char* name : {"abcd", "abcd", "abcd", "ab.1", "x", "x"})
        written.push_back(names.claim(name, 4).written);
    EXPECT_EQ(written, (Strings{"abcd", "ab.2", "ab.3", "ab.1", "x", "x.1"}));
}

TEST(WrittenNames, PhylipFileNamesAreUnique) {
    Strings shown;
    for (const char* name : {"Sequence01a", "Sequence01b", "Sequence02", "x ", "x", "x", "l\nf"})
        shown.push_back(Zent::phylipWrittenName(name));
    const std::vector<Zent::Suffixed> changed =
        Zent::makeUnique(shown, Zent::WrittenNames::Quotes::None, Zent::phylipNameWidth);
    const Strings suffixes = suffixesOf(changed, shown.size());
    EXPECT_EQ(shown, (Strings{"Sequence01", "Sequence.1", "Sequence02", "x", "x.1", "x.2", "l f"}));
    EXPECT_EQ(suffixes, (Strings{"", ".1", "", "", ".1", ".2", ""}));
}

TEST(WrittenNames, RelaxedPhylipNamesAreWords) {
    EXPECT_EQ(Zent::relaxedPhylipWrittenName("a b\tc"), "a_b_c");
    EXPECT_EQ(Zent::relaxedPhylipWrittenName(""), "unnamed");
    EXPECT_EQ(Zent::relaxedPhylipWrittenName("it's"), "it's");
}

// MSF reserves every name the file will show and does not look into quotes: the renamed
// duplicate skips a name a later row holds, and an apostrophe is just a character.
TEST(WrittenNames, ReservedNamesAreNeverHandedOut) {
    Zent::WrittenNames names(Zent::WrittenNames::Quotes::None, {"x", "x", "x.1", "'q'", "'q'"});
    Strings written;
    Strings suffixes;
    for (const char* name : {"x", "x", "x.1", "'q'", "'q'"}) {
        Zent::WrittenNames::Claimed claimed = names.claim(name);
        written.push_back(claimed.written);
        suffixes.push_back(claimed.suffix);
    }
    EXPECT_EQ(written, (Strings{"x", "x.2", "x.1", "'q'", "'q'.1"}));
    EXPECT_EQ(suffixes, (Strings{"", ".2", "", "", ".1"}));
}

} // namespace
