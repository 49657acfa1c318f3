#ifndef ZENT_COMMON_CHARACTERSETS_H
#define ZENT_COMMON_CHARACTERSETS_H

// Character sets and partitions: named groups of alignment columns (the genes of a
// concatenated alignment). The host's model has no place for them, so they travel beside it:
// a NEXUS reader asked for them fills a CharacterSets record, and writers given one write it.

#include <cstdint>
#include <string>
#include <vector>

namespace Zent {

// Columns first, first + stride, ... up to last, counted from 1; a single column has
// first == last.
struct ColumnRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t stride = 1;

    bool operator==(const ColumnRange& other) const {
        return first == other.first && last == other.last && stride == other.stride;
    }
    bool operator<(const ColumnRange& other) const;
};

// A named set, its ranges in the order the file gave them, a set named in it replaced by
// its ranges; a range given twice is held once.
struct CharacterSet {
    std::string name;
    std::vector<ColumnRange> ranges;
};

// A named partition: its parts, each a set of its own.
struct CharacterPartition {
    std::string name;
    std::vector<CharacterSet> parts;
};

struct CharacterSets {
    std::vector<CharacterSet> sets;
    std::vector<CharacterPartition> partitions;
    // Why sets of the file were dropped, one line each.
    std::vector<std::string> warnings;

    bool empty() const { return sets.empty() && partitions.empty(); }
    // The sets a partition file lists: the parts of the first partition, else every set.
    const std::vector<CharacterSet>& partitionSets() const;
};

// "1-300 400 2-.\3" as NEXUS writes it, or "1-300, 400" as partition files do: ranges
// joined by the separator, a stride after '\' only when it is not 1.
std::string rangesText(const std::vector<ColumnRange>& ranges, const char* separator);

// The name as a NEXUS word: bare when it holds only letters, digits, '_' and '.', else
// quoted with each apostrophe doubled.
std::string nexusSetName(const std::string& name);

// "CHARSET name = ranges;" and a line end.
std::string charsetLine(const CharacterSet& set);

// The sets and partitions as a NEXUS SETS block, "BEGIN SETS;" to "END;"; empty when there
// are none.
std::string nexusSetsBlock(const CharacterSets& sets);

} // namespace Zent

#endif
