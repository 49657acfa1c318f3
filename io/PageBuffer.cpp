/*
 * Holds a block of bytes whose front can go back to the system while the rest stays in use. On
 * Linux a block of 2 MiB or more is mapped; a smaller one, or one whose mapping fails, comes from
 * the heap. Only a mapped block releases anything early, and elsewhere all blocks are heap memory.
 */
#include "io/PageBuffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Zent {

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

} // namespace

#if defined(__linux__)

PageBuffer::PageBuffer(std::size_t bytes) : bytes(nullptr), length(bytes) {
    const std::size_t pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    releaseUnit = pageSize;
    if (length >= hugePage) {
        // Room to start on a huge page boundary, so that every 2 MiB of it can be one.
        void* area = mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area != MAP_FAILED) {
            auto start = reinterpret_cast<std::uintptr_t>(area);
            auto aligned = (start + hugePage - 1) / hugePage * hugePage;
            if (aligned > start)
                munmap(area, aligned - start);
            // An area starting 0.5 MiB past a boundary loses 1.5 MiB in front and 0.5 MiB here.
            std::size_t tail = hugePage - (aligned - start);
            munmap(reinterpret_cast<char*>(aligned) + length, tail);
            this->bytes = reinterpret_cast<char*>(aligned);
            mapped = true;
            if (madvise(this->bytes, length, MADV_HUGEPAGE) == 0)
                releaseUnit = hugePage;
            return;
        }
    }
    this->bytes = new char[length == 0 ? 1 : length];
}

PageBuffer::~PageBuffer() {
    if (mapped)
        munmap(bytes, length);
    else
        delete[] bytes;
}

void PageBuffer::releaseBefore(std::size_t end) {
    // Heap memory may share its pages with other objects.
    if (!mapped)
        return;
    auto base = reinterpret_cast<std::uintptr_t>(bytes);
    std::uintptr_t first = (base + releaseUnit - 1) / releaseUnit * releaseUnit;
    if (first < base + releasedTo)
        first = base + releasedTo;
    // Rounded down to keep the page that holds end: with 4096-byte units, end 10000 releases up to
    // 8192, and a later end of 12000 releases nothing.
    std::uintptr_t last = (base + end) / releaseUnit * releaseUnit;
    if (last <= first)
        return;
    // The range stays mapped, so the destructor can still unmap the full length, but its old
    // contents are lost.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    releasedTo = last - base;
}

#else

PageBuffer::PageBuffer(std::size_t bytes)
    : bytes(new char[bytes == 0 ? 1 : bytes]), length(bytes) {}

PageBuffer::~PageBuffer() {
    delete[] bytes;
}

void PageBuffer::releaseBefore(std::size_t) {}

#endif

} // namespace Zent
