#ifndef ZENT_COMMON_WORKSHARES_H
#define ZENT_COMMON_WORKSHARES_H

// Work on many rows shared among a few threads, where a visit is allowed them: the caller's
// thread takes a share too, and any share no thread could be started for, so that the work is
// done whole however many threads the system gives.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace Zent {

// The threads bytes of work are worth, one for each perThread bytes begun, at most the cores
// there are and the allowed; at least one.
inline std::size_t threadsWorth(std::uint64_t bytes, std::uint64_t perThread, unsigned allowed) {
    const std::uint64_t cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<std::size_t>(std::max<std::uint64_t>(
        1, std::min({bytes / perThread + 1, cores, std::uint64_t(allowed)})));
}

// Calls work(share, first, last) for the items first to last of each of up to shares runs of
// count items, alike in size; returns once every share is done. work must not throw.
template <class Work> void inShares(std::size_t count, std::size_t shares, const Work& work) {
    shares = std::max<std::size_t>(1, std::min(shares, count));
    auto end = [count, shares](std::size_t share) { return count * (share + 1) / shares; };
    std::vector<std::thread> helpers;
    std::size_t started = 1;
    try {
        helpers.reserve(shares - 1);
        for (; started < shares; ++started)
            helpers.emplace_back(std::cref(work), started, end(started - 1), end(started));
    } catch (const std::exception&) {
        // No thread, or no memory for one, for the rest: they are worked here as well.
    }
    work(std::size_t(0), std::size_t(0), end(0));
    for (std::size_t share = started; share < shares; ++share)
        work(share, end(share - 1), end(share));
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace Zent

#endif
