#include "VornCommon/Glob.h"

#include <gtest/gtest.h>

namespace {

struct GlobCase {
    const char* pattern;
    const char* name;
    bool matches;
};

void PrintTo(const GlobCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.pattern) << (c.matches ? " matches " : " misses ")
        << ::testing::PrintToString(c.name);
}

class GlobTest : public ::testing::TestWithParam<GlobCase> {};

TEST_P(GlobTest, MatchesTheWholeName) {
    const GlobCase& c = GetParam();
    EXPECT_EQ(cmn::Glob(c.pattern).match(c.name), c.matches) << c.pattern << " on " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, GlobTest,
    ::testing::Values(GlobCase{"*", "", true}, GlobCase{"*", "anything at all", true},
                      GlobCase{"a*", "alpha", true}, GlobCase{"a*", "beta", false},
                      GlobCase{"a*", "Alpha", false}, GlobCase{"*a", "beta", true},
                      GlobCase{"*a*a*", "banana", true}, GlobCase{"*a*a*a*a", "banana", false},
                      GlobCase{"?eta", "beta", true}, GlobCase{"?eta", "eta", false},
                      GlobCase{"seq[0-9]", "seq7", true}, GlobCase{"seq[0-9]", "seqx", false},
                      GlobCase{"seq[!0-9]", "seqx", true}, GlobCase{"seq[^0-9]", "seq1", false},
                      GlobCase{"[ab]*", "beta", true}, GlobCase{"[]]x", "]x", true},
                      GlobCase{"a[", "a[", true}, GlobCase{"\\*", "*", true},
                      GlobCase{"\\*", "x", false}, GlobCase{"alpha", "alpha1", false},
                      GlobCase{"alpha", "alpha", true}, GlobCase{"", "", true},
                      GlobCase{"", "a", false}));

// What brackets, ranges and escapes mean at their edges, as matching has always read them.
INSTANTIATE_TEST_SUITE_P(
    Edges, GlobTest,
    ::testing::Values(
        // A '[' that nothing closes is an ordinary byte and the rest of the pattern keeps
        // its meaning; only a leading ']' is a member.
        GlobCase{"[*", "[abc", true}, GlobCase{"[*", "*", false}, GlobCase{"x[y*", "x[yzz", true},
        GlobCase{"[!", "[!", true}, GlobCase{"[a-", "[a-", true}, GlobCase{"[]", "[]", true},
        GlobCase{"[]", "]", false}, GlobCase{"[!]]", "a", true}, GlobCase{"[!]]", "]", false},
        GlobCase{"[a[b]", "[", true},
        // A '-' that cannot start a range is a member; a reversed range holds nothing.
        GlobCase{"[a-]", "-", true}, GlobCase{"[a-]", "b", false}, GlobCase{"[-a]", "-", true},
        GlobCase{"[a-c-e]", "-", true}, GlobCase{"[a-c-e]", "d", false},
        GlobCase{"[z-a]", "m", false}, GlobCase{"[z-a]", "z", false},
        // Bytes above 0x7f compare unsigned.
        GlobCase{"[\x80-\xff]", "\xff", true}, GlobCase{"[!a]", "\xff", true},
        // A backslash escapes outside classes only; a trailing one is itself.
        GlobCase{"\\[a]", "[a]", true}, GlobCase{"\\[a]", "a", false}, GlobCase{"[\\]", "\\", true},
        GlobCase{"a\\", "a\\", true}));

TEST(Glob, ManyStarsStayLinear) {
    std::string name(5000, 'a');
    EXPECT_FALSE(cmn::Glob("*a*a*a*a*a*a*a*a*a*b").match(name));
}

// Name bytes tried by a failing match of "*[[...[x" on "[[...[": every '[' is open, so
// each is an ordinary byte that matches, and each start after the '*' runs the whole
// pattern before it fails at the 'x'.
std::size_t stepsOfOpenBrackets(std::size_t nameLength, std::size_t patternLength) {
    const std::string name(nameLength, '[');
    const std::string pattern = "*" + std::string(patternLength, '[') + "x";
    std::size_t steps = 0;
    EXPECT_FALSE(cmn::Glob(pattern).match(name, steps));
    return steps;
}

TEST(Glob, OpenBracketsCostGrowsWithNameTimesPattern) {
    const std::size_t base = stepsOfOpenBrackets(4000, 200);
    ASSERT_GT(base, 4000u);
    EXPECT_LE(stepsOfOpenBrackets(40000, 200), 12 * base);
    EXPECT_LE(stepsOfOpenBrackets(4000, 2000), 12 * base);
}

} // namespace
