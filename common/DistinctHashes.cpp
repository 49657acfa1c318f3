#include "common/DistinctHashes.h"

#include <algorithm>
#include <cstddef>

namespace Zent {

namespace {

// Few enough to be sorted at once.
constexpr std::size_t fewHashes = 64;

bool noneAlikeSorted(std::vector<std::uint64_t>& hashes) {
    std::sort(hashes.begin(), hashes.end());
    return std::adjacent_find(hashes.begin(), hashes.end()) == hashes.end();
}

// One bit per place for sixteen places per hash: a place is a hash's top bits.
class Places {
public:
    explicit Places(std::size_t count) {
        while (placeBits < 63 && (std::uint64_t(1) << placeBits) < count * 16)
            ++placeBits;
        words.assign((std::size_t(1) << placeBits) / 64 + 1, 0);
    }

    // Marks the hash's place; whether it was marked before.
    bool mark(std::uint64_t hash) {
        std::uint64_t& word = wordOf(hash);
        const std::uint64_t bit = bitOf(hash);
        const bool before = (word & bit) != 0;
        word |= bit;
        return before;
    }

    bool marked(std::uint64_t hash) const { return (wordOf(hash) & bitOf(hash)) != 0; }

private:
    std::size_t placeOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash >> (64 - placeBits));
    }
    std::uint64_t& wordOf(std::uint64_t hash) { return words[placeOf(hash) / 64]; }
    const std::uint64_t& wordOf(std::uint64_t hash) const { return words[placeOf(hash) / 64]; }
    std::uint64_t bitOf(std::uint64_t hash) const {
        return std::uint64_t(1) << (placeOf(hash) % 64);
    }

    int placeBits = 6;
    std::vector<std::uint64_t> words;
};

} // namespace

// Equal hashes share their place: one pass marks the places that two hashes or more meet in,
// a few thousand of a million, and only the hashes in those are sorted. Each pass over the
// bits, a few MiB for a million hashes, runs where the cache holds them, where a sort of all
// the hashes would miss it at every level.
bool noneAlike(std::vector<std::uint64_t>& hashes) {
    if (hashes.size() <= fewHashes)
        return noneAlikeSorted(hashes);
    Places taken(hashes.size());
    Places met(hashes.size());
    for (std::uint64_t hash : hashes)
        if (taken.mark(hash))
            met.mark(hash);
    std::vector<std::uint64_t> meeting;
    for (std::uint64_t hash : hashes)
        if (met.marked(hash))
            meeting.push_back(hash);
    return noneAlikeSorted(meeting);
}

} // namespace Zent
