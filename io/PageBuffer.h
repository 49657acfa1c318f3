#ifndef ZENT_IO_PAGEBUFFER_H
#define ZENT_IO_PAGEBUFFER_H

#include <cstddef>

namespace Zent {

// A large buffer of uninitialised bytes, mapped by itself rather than taken from the heap:
// from 2 MiB on, the kernel is asked to back it with huge pages where it offers them on
// request (transparent huge pages in madvise mode), so that filling it costs a fault per
// 2 MiB rather than per 4 KiB page. Where the kernel does not, it is plain anonymous memory.
class PageBuffer {
public:
    explicit PageBuffer(std::size_t bytes);
    ~PageBuffer();
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    char* data() const { return bytes; }
    std::size_t size() const { return length; }

    // The bytes before `end` are no longer used: the whole pages (huge pages where asked
    // for) that lie there go back to the system, and read as zero bytes if touched again.
    void releaseBefore(std::size_t end);

private:
    char* bytes;
    std::size_t length;
    bool mapped = false;
    // The unit released pages come in: a huge page where one was asked for, so that none is
    // split.
    std::size_t releaseUnit = 0;
    std::size_t releasedTo = 0;
};

} // namespace Zent

#endif
