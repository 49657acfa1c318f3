#include "common/DistinctHashes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Spread over all 64 bits, as a string hash is, and never equal for different i.
std::uint64_t spread(std::uint64_t i) {
    return i * 0x9E3779B97F4A7C15ull;
}

std::vector<std::uint64_t> spreadHashes(std::size_t count) {
    std::vector<std::uint64_t> hashes;
    for (std::size_t i = 0; i < count; ++i)
        hashes.push_back(spread(i + 1));
    return hashes;
}

TEST(DistinctHashes, DifferentHashesAreNoneAlikeAtEverySize) {
    for (std::size_t count : {0u, 1u, 2u, 64u, 65u, 1000u, 300000u}) {
        std::vector<std::uint64_t> hashes = spreadHashes(count);
        EXPECT_TRUE(Zent::noneAlike(hashes)) << count;
    }
}

TEST(DistinctHashes, OneRepeatAnywhereIsFound) {
    for (std::size_t count : {3u, 64u, 65u, 300000u}) {
        for (std::size_t from : {std::size_t(0), count / 2, count - 2}) {
            std::vector<std::uint64_t> hashes = spreadHashes(count);
            hashes.back() = hashes[from];
            EXPECT_FALSE(Zent::noneAlike(hashes)) << count << " " << from;
        }
    }
}

// Hashes that share their top bits, and so the place they are marked in, differ still.
TEST(DistinctHashes, HashesSharingTheirTopBitsAreNotTakenForEqual) {
    std::vector<std::uint64_t> hashes;
    for (std::uint64_t i = 0; i < 100000; ++i)
        hashes.push_back((spread(i / 4 + 1) & ~std::uint64_t(0xFFFF)) | (i % 4));
    EXPECT_TRUE(Zent::noneAlike(hashes));
    hashes.push_back(hashes[12345]);
    EXPECT_FALSE(Zent::noneAlike(hashes));
}

} // namespace
