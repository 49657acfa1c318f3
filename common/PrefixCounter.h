#ifndef ZENT_COMMON_PREFIXCOUNTER_H
#define ZENT_COMMON_PREFIXCOUNTER_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zent {

// Counts, for one name after another, the entries of a fixed list that begin with that name.
// The list is sorted once; entries sharing a prefix then stand together, so each count is a
// binary search instead of a pass over the list (a tree over many taxa stays linear-log).
class PrefixCounter {
public:
    explicit PrefixCounter(std::vector<std::string> entries) : sorted(std::move(entries)) {
        std::sort(sorted.begin(), sorted.end());
    }

    std::size_t countBeginningWith(const std::string& prefix) const {
        auto first = std::lower_bound(sorted.begin(), sorted.end(), prefix);
        auto last = std::partition_point(first, sorted.end(), [&](const std::string& entry) {
            return entry.compare(0, prefix.size(), prefix) == 0;
        });
        return static_cast<std::size_t>(last - first);
    }

    std::size_t size() const { return sorted.size(); }

private:
    std::vector<std::string> sorted;
};

// Appends index count times to a list of selected sequences that holds at most limit indices.
// The limit keeps a table whose entries many names begin with (an empty name begins every
// entry) from making the list grow with the product of names and entries.
inline void appendSelected(std::vector<std::int32_t>& selected, std::int32_t index,
                           std::size_t count, std::size_t limit) {
    std::size_t room = selected.size() < limit ? limit - selected.size() : 0;
    selected.insert(selected.end(), std::min(count, room), index);
}

} // namespace Zent

#endif
