/*
 * Checks the parsers that turn the text behind a CHARSET or CHARPARTITION command word into named
 * column ranges. Each case calls a parser directly with the same column count and the same two
 * known sets, with no file or reader involved. The parser returns a problem text, which is empty
 * on success, and fills in its last argument; the tests compare the problem and the name first,
 * and the ranges where the command was good.
 */
#include "nexus/SetSyntax.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Zent::CharacterPartition;
using Zent::CharacterSet;
using Zent::ColumnRange;
using Ranges = std::vector<ColumnRange>;

// This is both the value of '.' and the highest column allowed: "801-." becomes 801 to 900, while
// "1-901" is refused.
constexpr std::uint32_t nchar = 900;

// Sets read before the command, as an earlier CHARSET would have left them.
const std::vector<CharacterSet> known = {{"gene1", {{1, 300, 1}}},
                                         {"Codon3", {{3, 900, 3}, {5, 5, 1}}}};

// In failing cases the ranges are left empty and are not compared; the name is expected either
// way.
struct CharsetCase {
    const char* title;
    const char* text;
    std::string name;
    Ranges ranges;
    std::string problem;
};

void PrintTo(const CharsetCase& c, std::ostream* out) {
    *out << c.title;
}

class Charset : public testing::TestWithParam<CharsetCase> {};

TEST_P(Charset, ReadsColumnsOrSaysWhyNot) {
    const CharsetCase& c = GetParam();
    CharacterSet set;
    EXPECT_EQ(Zent::Nexus::parseCharset(c.text, nchar, known, set), c.problem);
    // The name has to be filled in even when the columns are bad, so that a caller can say which
    // set it drops. It stays empty when the command gives none.
    EXPECT_EQ(set.name, c.name);
    if (c.problem.empty()) {
        EXPECT_EQ(set.ranges, c.ranges);
    }
}

// Each range is first column, last column and stride. The end is kept as written: "2-.\\3" gives
// {2, 900, 3}, though the last column it picks is 899. A set name is replaced by the ranges of
// that set, so "GENE1 codon3 1-3" gives one, two and one. Only identical ranges are merged: 1-3
// stays beside 1-300, while gene1 and 1-300 become one. The column of twenty nines does not fit 64
// bits, yet the message must quote it as written.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Charset,
    testing::Values(
        CharsetCase{"range", " gene2 = 301-600", "gene2", {{301, 600, 1}}, ""},
        CharsetCase{"stride", "third = 3-900\\3", "third", {{3, 900, 3}}, ""},
        CharsetCase{"single columns", "few = 7 9", "few", {{7, 7, 1}, {9, 9, 1}}, ""},
        CharsetCase{
            "commas and no blanks", "l=1-2,4 ,6-8", "l", {{1, 2, 1}, {4, 4, 1}, {6, 8, 1}}, ""},
        CharsetCase{
            "dot is the last column", "tail = 801-. .", "tail", {{801, 900, 1}, {900, 900, 1}}, ""},
        CharsetCase{"dot with a stride", "c2 = 2-.\\3", "c2", {{2, 900, 3}}, ""},
        CharsetCase{"blanks around dash and stride", "s = 10 - 20 \\ 2", "s", {{10, 20, 2}}, ""},
        CharsetCase{"other sets in any case",
                    "both = GENE1 codon3 1-3",
                    "both",
                    {{1, 300, 1}, {3, 900, 3}, {5, 5, 1}, {1, 3, 1}},
                    ""},
        CharsetCase{"a range given twice is held once",
                    "twice = gene1 1-300 gene1",
                    "twice",
                    {{1, 300, 1}},
                    ""},
        CharsetCase{"ALL", "every = all", "every", {{1, 900, 1}}, ""},
        CharsetCase{"star, quoted name, STANDARD",
                    "* 'gene ''a''' (STANDARD) = 1",
                    "gene 'a'",
                    {{1, 1, 1}},
                    ""},
        CharsetCase{"underscore kept", "gene_1 = 1", "gene_1", {{1, 1, 1}}, ""},
        CharsetCase{"column past NCHAR", "g = 1-901", "g", {}, "column 901 is past NCHAR=900"},
        CharsetCase{"huge column",
                    "g = 99999999999999999999",
                    "g",
                    {},
                    "column 99999999999999999999 is past NCHAR=900"},
        CharsetCase{"column 0", "g = 0-4", "g", {}, "column 0: columns count from 1"},
        CharsetCase{"backwards", "g = 30-10", "g", {}, "the range 30-10 runs backwards"},
        CharsetCase{"stride 0", "g = 1-30\\0", "g", {}, "a stride of 0"},
        CharsetCase{
            "stride not a number", "g = 1-30\\x", "g", {}, "a stride after '\\' is no number"},
        CharsetCase{"dash without end", "g = 1-", "g", {}, "'' is no column"},
        CharsetCase{"unknown set", "g = gene1 gene9", "g", {}, "unknown set name 'gene9'"},
        CharsetCase{"nothing after =", "g = ", "g", {}, "it holds no columns"},
        CharsetCase{"no =", "g 1-3", "g", {}, "no '=' after the name"},
        CharsetCase{"no name", " = 1-3", "", {}, "it has no name"},
        CharsetCase{"vector form", "g (VECTOR) = 1 0 1", "g", {}, "the VECTOR form is not read"},
        CharsetCase{"unclosed parenthesis", "g (STANDARD = 1", "g", {}, "'(' without ')'"},
        CharsetCase{"stray punctuation", "g = 1 : 2", "g", {}, "unexpected ':'"}));

struct PartitionCase {
    const char* title;
    const char* text;
    std::vector<CharacterSet> parts;
    std::string problem;
};

void PrintTo(const PartitionCase& c, std::ostream* out) {
    *out << c.title;
}

class Charpartition : public testing::TestWithParam<PartitionCase> {};

// The name is checked for good and bad commands alike, so each text in the table has to call its
// partition "genes".
TEST_P(Charpartition, ReadsPartsOrSaysWhyNot) {
    const PartitionCase& c = GetParam();
    CharacterPartition partition;
    EXPECT_EQ(Zent::Nexus::parseCharpartition(c.text, nchar, known, partition), c.problem);
    EXPECT_EQ(partition.name, "genes");
    if (!c.problem.empty())
        return;
    // A wrong number of parts ends the test here, before the loop could index past the shorter
    // vector.
    ASSERT_EQ(partition.parts.size(), c.parts.size());
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        EXPECT_EQ(partition.parts[i].name, c.parts[i].name);
        EXPECT_EQ(partition.parts[i].ranges, c.parts[i].ranges);
    }
}

// A comma separates parts here, whereas in a CHARSET it merely stands between columns; within a
// part, blanks separate them, as in "301-600 700". A known set such as codon3 is stored as its
// ranges and not as a reference. Problems inside a part are reported with the part's name in
// front, and a label like GTR+G is taken whole.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Charpartition,
    testing::Values(
        PartitionCase{"columns and a set",
                      "genes = first: 1-300, second: 301-600 700, third:codon3",
                      {{"first", {{1, 300, 1}}},
                       {"second", {{301, 600, 1}, {700, 700, 1}}},
                       {"third", {{3, 900, 3}, {5, 5, 1}}}},
                      ""},
        PartitionCase{"model labels as some programs write them",
                      "* genes = GTR+G: gene1",
                      {{"GTR+G", {{1, 300, 1}}}},
                      ""},
        PartitionCase{"a part past NCHAR",
                      "genes = a: 1-300, b: 301-1000",
                      {},
                      "the part 'b': column 1000 is past NCHAR=900"},
        PartitionCase{"a part without ':'", "genes = a 1-300", {}, "no ':' after the part 'a'"},
        PartitionCase{
            "an empty part", "genes = a: , b: 1", {}, "the part 'a': it holds no columns"},
        PartitionCase{"a part without a name", "genes = a: 1, : 2", {}, "a part has no name"}));

} // namespace
