/*
 * Checks prefix counts over an unsorted list with an empty entry, and the cap on a list of
 * selected indices.
 */
#include "common/PrefixCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(PrefixCounter, CountsEntriesBeginningWithAName) {
    Zent::PrefixCounter entries({"b;", "ab,", "a,", "abc", "", "a"});
    EXPECT_EQ(entries.countBeginningWith("a"), 4u);
    EXPECT_EQ(entries.countBeginningWith("ab"), 2u);
    EXPECT_EQ(entries.countBeginningWith("abcd"), 0u); // a shorter entry is no match
    EXPECT_EQ(entries.countBeginningWith(""), 6u);
    EXPECT_EQ(entries.countBeginningWith("c"), 0u);
    EXPECT_EQ(entries.countBeginningWith(std::string("\xE9", 1)), 0u);
}

TEST(PrefixCounter, AppendSelectedStopsAtTheLimit) {
    std::vector<std::int32_t> selected;
    // Two copies of 0 leave room for one of the five 1s, and the 2 finds the limit of 3 reached.
    Zent::appendSelected(selected, 0, 2, 3);
    Zent::appendSelected(selected, 1, 5, 3);
    Zent::appendSelected(selected, 2, 1, 3);
    EXPECT_EQ(selected, (std::vector<std::int32_t>{0, 0, 1}));
}

} // namespace
