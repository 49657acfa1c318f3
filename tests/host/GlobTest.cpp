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

TEST(Glob, ManyStarsStayLinear) {
    std::string name(5000, 'a');
    EXPECT_FALSE(cmn::Glob("*a*a*a*a*a*a*a*a*a*b").match(name));
}

} // namespace
