#include "NewPages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Vorn {

void mapWholePages(char* bytes, std::size_t count) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t last = (start + count) / page * page;
    if (last <= first)
        return;
    // Memory the heap gave out before and took back is mostly still mapped, and asking for
    // it again costs more than the few faults it has left: the last page tells.
    unsigned char mapped = 0;
    if (mincore(reinterpret_cast<void*>(last - page), page, &mapped) == 0 && (mapped & 1))
        return;
    // A kernel without the request refuses it, and the pages fault in as before.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)bytes;
    (void)count;
#endif
}

} // namespace Vorn
