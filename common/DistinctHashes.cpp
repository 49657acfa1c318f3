#include "common/DistinctHashes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Zent {

namespace {

// Equal hashes share every byte: the hashes are moved in place into one run per top byte,
// each run again by its next byte while it holds more than a few, and only those few are
// sorted. Each pass runs where the cache holds it, where one sort over a million hashes
// would miss it at every level.
bool noneAlikeIn(std::uint64_t* first, std::uint64_t* last, int shift) {
    if (last - first <= 32 || shift < 0) {
        std::sort(first, last);
        return std::adjacent_find(first, last) == last;
    }
    const auto byteOf = [shift](std::uint64_t hash) { return (hash >> shift) & 0xff; };
    std::array<std::uint64_t*, 257> start;
    std::array<std::size_t, 256> counts{};
    for (const std::uint64_t* at = first; at != last; ++at)
        ++counts[byteOf(*at)];
    start[0] = first;
    for (std::size_t run = 0; run < counts.size(); ++run)
        start[run + 1] = start[run] + counts[run];
    std::array<std::uint64_t*, 256> next;
    std::copy(start.begin(), start.end() - 1, next.begin());
    for (std::size_t run = 0; run < next.size(); ++run) {
        for (; next[run] < start[run + 1]; ++next[run]) {
            std::uint64_t hash = *next[run];
            for (std::size_t home = byteOf(hash); home != run; home = byteOf(hash))
                std::swap(hash, *next[home]++);
            *next[run] = hash;
        }
    }
    for (std::size_t run = 0; run < counts.size(); ++run)
        if (!noneAlikeIn(start[run], start[run + 1], shift - 8))
            return false;
    return true;
}

} // namespace

bool noneAlike(std::vector<std::uint64_t>& hashes) {
    return noneAlikeIn(hashes.data(), hashes.data() + hashes.size(), 56);
}

} // namespace Zent
