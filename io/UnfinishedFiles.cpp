#include "io/UnfinishedFiles.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstring>

namespace Zent::UnfinishedFiles {

namespace {

constexpr int slotCount = 64;

// A slot's version is odd while its path is being written or dropped and even while it
// stands still; its path counts only while live. A reader in a signal handler copies the
// path and keeps the copy only when the version did not move meanwhile, so a slot that a
// thread reuses under it is never read half old, half new. The path's bytes are stored with
// release and loaded with acquire: a byte of a newer path read by the copy makes the
// version's change before it visible to the check after it.
struct Slot {
    std::atomic<bool> claimed{false};
    std::atomic<bool> live{false};
    std::atomic<unsigned> version{0};
    std::atomic<char> path[PATH_MAX];
};

Slot slots[slotCount];

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<char>::is_always_lock_free &&
                  std::atomic<unsigned>::is_always_lock_free,
              "the table is read from signal handlers");

} // namespace

int add(const char* path) noexcept {
    const std::size_t length = std::strlen(path);
    if (length >= PATH_MAX)
        return -1;
    for (int index = 0; index < slotCount; ++index) {
        Slot& slot = slots[index];
        bool expected = false;
        if (!slot.claimed.compare_exchange_strong(expected, true, std::memory_order_acquire))
            continue;
        slot.version.fetch_add(1, std::memory_order_acq_rel);
        for (std::size_t i = 0; i <= length; ++i)
            slot.path[i].store(path[i], std::memory_order_release);
        slot.version.fetch_add(1, std::memory_order_release);
        slot.live.store(true, std::memory_order_release);
        return index;
    }
    return -1;
}

void drop(int index) noexcept {
    if (index < 0 || index >= slotCount)
        return;
    Slot& slot = slots[index];
    slot.live.store(false, std::memory_order_release);
    slot.claimed.store(false, std::memory_order_release);
}

void removeAll() noexcept {
    for (Slot& slot : slots) {
        if (!slot.live.load(std::memory_order_acquire))
            continue;
        const unsigned before = slot.version.load(std::memory_order_acquire);
        char path[PATH_MAX];
        for (std::size_t i = 0; i < PATH_MAX; ++i) {
            path[i] = slot.path[i].load(std::memory_order_acquire);
            if (!path[i])
                break;
        }
        if ((before & 1) == 0 && slot.version.load(std::memory_order_relaxed) == before &&
            slot.live.load(std::memory_order_acquire))
            unlink(path);
    }
}

} // namespace Zent::UnfinishedFiles
