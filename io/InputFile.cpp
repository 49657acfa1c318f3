#include "io/InputFile.h"

#include <emmintrin.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Zent {

namespace {

// Pages behind the reader are let go in runs of this many bytes at least.
constexpr std::int64_t releaseRun = std::int64_t(2) << 20;

std::int64_t pageSize() {
    static const std::int64_t size = sysconf(_SC_PAGESIZE);
    return size;
}

} // namespace

#if defined(__SSE2__)
// The first byte of [from, to) equal to one of the Count wanted bytes, 16 bytes at a time; the
// last few bytes are left to the caller, at from as returned.
template <int Count>
const char* findWide(const char* from, const char* to, const unsigned char* list, bool& found) {
    __m128i wanted[Count];
    for (int i = 0; i < Count; ++i)
        wanted[i] = _mm_set1_epi8(static_cast<char>(list[i]));
    for (; to - from >= 16; from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        __m128i hits = _mm_cmpeq_epi8(bytes, wanted[0]);
        for (int i = 1; i < Count; ++i)
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, wanted[i]));
        if (const int mask = _mm_movemask_epi8(hits)) {
            found = true;
            return from + __builtin_ctz(static_cast<unsigned>(mask));
        }
    }
    return from;
}
#endif

// SSE2 is part of every x86-64; elsewhere, and for larger sets, the table serves.
const char* ByteSet::find(const char* from, const char* to) const {
#if defined(__SSE2__)
    using Finder = const char* (*)(const char*, const char*, const unsigned char*, bool&);
    static constexpr Finder finders[listSize] = {findWide<1>, findWide<2>, findWide<3>,
                                                 findWide<4>, findWide<5>, findWide<6>};
    bool found = false;
    if (count >= 1 && count <= listSize)
        from = finders[count - 1](from, to, list, found);
    if (found)
        return from;
#endif
    while (from != to && !has(static_cast<unsigned char>(*from)))
        ++from;
    return from;
}

void InputFile::FreeStorage::operator()(char* block) const {
    std::free(block);
}

bool InputFile::open(const char* path) {
    close();
    descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info;
    if (fstat(descriptor, &info) == 0) {
        // A directory opens like a file but cannot be read: it is not a file to read.
        if (S_ISDIR(info.st_mode)) {
            close();
            return false;
        }
        if (S_ISREG(info.st_mode))
            fileSize = info.st_size;
    }
    opened = true;
    // A file of no size may still have bytes to read (as some system files do): read it.
    if (fileSize > 0 && mapFile(fileSize))
        return true;
    storage.reset(static_cast<char*>(std::malloc(blockSize)));
    if (!storage)
        throw std::bad_alloc();
    capacity = blockSize;
    start = next = end = storage.get();
    return true;
}

// A file that cannot be mapped is read by blocks instead.
bool InputFile::mapFile(std::int64_t size) {
    void* bytes =
        mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (bytes == MAP_FAILED)
        return false;
    madvise(bytes, static_cast<std::size_t>(size), MADV_SEQUENTIAL);
    mapping = static_cast<char*>(bytes);
    start = next = end = mapping;
    last = mapping + size;
    widenWindow();
    return true;
}

void InputFile::openBytes(std::string_view bytes) {
    close();
    start = next = bytes.data();
    end = last = start + bytes.size();
    fileSize = static_cast<std::int64_t>(bytes.size());
    opened = true;
}

void InputFile::close() {
    if (mapping)
        munmap(mapping, static_cast<std::size_t>(fileSize));
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    mapping = nullptr;
    last = nullptr;
    released = 0;
    opened = false;
    storage.reset();
    capacity = 0;
    start = next = end = nullptr;
    blockStart = 0;
    markOffset = noMark;
    fileSize = -1;
    readError = eofSeen = false;
}

// Hands out the next window of the bytes in memory; false when none is left.
bool InputFile::widenWindow() {
    if (end == last)
        return false;
    end = last - end > static_cast<std::ptrdiff_t>(windowSize) ? end + windowSize : last;
    releaseBehind();
    return true;
}

// The pages of the mapping behind the reader come back from the file should the reader go
// back to them (to its mark, say), so they need not stay in memory meanwhile; once it went
// back, the pages it reads again are let go anew.
void InputFile::releaseBehind() {
    std::int64_t keep = next - start;
    if (keep < released)
        released = keep - keep % pageSize();
    if (!mapping || keep - released < releaseRun)
        return;
    keep -= keep % pageSize();
    madvise(mapping + released, static_cast<std::size_t>(keep - released), MADV_DONTNEED);
    released = keep;
}

// Where the next block goes. The buffer starts over unless a mark is set on input that cannot
// seek: then the bytes from the mark on stay, moved to the front, in a buffer twice as large
// when that makes no room, so that each byte is copied a bounded number of times.
char* InputFile::roomForBlock() {
    bool keepMarked = markOffset != noMark && !canSeek();
    const char* keep = keepMarked ? start + (markOffset - blockStart) : end;
    std::size_t kept = static_cast<std::size_t>(end - keep);
    char* base = storage.get();
    if (kept > 0 && static_cast<std::size_t>(base + capacity - end) >= blockSize)
        return base + (end - start);
    if (kept > 0 && keep != base)
        std::memmove(base, keep, kept);
    if (kept + blockSize > capacity) {
        std::size_t grown = std::max(2 * capacity, kept + blockSize);
        char* larger = static_cast<char*>(std::realloc(base, grown));
        if (!larger)
            throw std::bad_alloc();
        storage.release();
        storage.reset(larger);
        capacity = grown;
    }
    blockStart += keep - start;
    next = storage.get() + (next - keep);
    start = storage.get();
    end = start + kept;
    return storage.get() + kept;
}

bool InputFile::refill() {
    if (last)
        return widenWindow();
    if (descriptor < 0 || eofSeen || readError)
        return false;
    char* target = roomForBlock();
    ssize_t got;
    do
        got = ::read(descriptor, target, blockSize);
    while (got < 0 && errno == EINTR);
    end = target + std::max<ssize_t>(got, 0);
    if (got <= 0) {
        if (got < 0)
            readError = true;
        else
            eofSeen = true;
        return false;
    }
    return true;
}

bool InputFile::seek(std::int64_t offset) {
    if (!opened || offset < 0)
        return false;
    markOffset = noMark;
    return moveTo(offset);
}

bool InputFile::moveTo(std::int64_t offset) {
    if (last) {
        next = offset < last - start ? start + offset : last;
        end = std::max(end, next);
        if (next == end)
            widenWindow();
        return true;
    }
    if (offset >= blockStart && offset <= blockStart + (end - start)) {
        next = start + (offset - blockStart);
        return true;
    }
    if (lseek(descriptor, static_cast<off_t>(offset), SEEK_SET) < 0)
        return false;
    blockStart = offset;
    next = end = start = storage.get();
    eofSeen = readError = false;
    return true;
}

// A regular file that refuses to go back is read no further, as after a read error.
void InputFile::rereadFromMark() {
    if (!moveTo(markOffset)) {
        next = end;
        readError = true;
    }
}

std::size_t InputFile::read(void* target, std::size_t count) {
    char* out = static_cast<char*>(target);
    std::size_t copied = 0;
    while (copied < count && (next != end || refill())) {
        std::size_t n = std::min(count - copied, static_cast<std::size_t>(end - next));
        std::memcpy(out + copied, next, n);
        next += n;
        copied += n;
    }
    return copied;
}

std::string_view InputFile::take(std::size_t count, std::string& spare) {
    if (!last) {
        spare.resize(count);
        spare.resize(read(spare.data(), count));
        return spare;
    }
    const char* from = next;
    next += std::min(count, static_cast<std::size_t>(last - next));
    end = std::max(end, next);
    releaseBehind();
    return std::string_view(from, static_cast<std::size_t>(next - from));
}

bool InputFile::viewUntil(const ByteSet& stop, std::size_t limit, std::string_view& view) {
    if (!last)
        return false;
    const char* from = next;
    const char* to = static_cast<std::size_t>(last - next) > limit ? next + limit : last;
    next = stop.find(next, to);
    end = std::max(end, next);
    if (next == end)
        widenWindow();
    else
        releaseBehind();
    view = std::string_view(from, static_cast<std::size_t>(next - from));
    return true;
}

void InputFile::skip(std::size_t count) {
    while (count > 0 && (next != end || refill())) {
        std::size_t n = std::min(count, static_cast<std::size_t>(end - next));
        next += n;
        count -= n;
    }
}

// Hands the bytes before the first byte of stop (at most limit of them) to sink, block by
// block; the stopping byte stays unread.
template <class Sink>
std::size_t InputFile::scanUntil(const ByteSet& stop, std::size_t limit, Sink sink) {
    std::size_t taken = 0;
    while (taken < limit && (next != end || refill())) {
        const char* stopAt = end;
        if (static_cast<std::size_t>(end - next) > limit - taken)
            stopAt = next + (limit - taken);
        const char* scan = stop.find(next, stopAt);
        sink(next, scan);
        taken += scan - next;
        bool stopped = scan != stopAt;
        next = scan;
        if (stopped)
            break;
    }
    return taken;
}

std::size_t InputFile::appendUntil(std::string& text, const ByteSet& stop, std::size_t limit) {
    return scanUntil(stop, limit, [&](const char* from, const char* to) { text.append(from, to); });
}

std::size_t InputFile::skipUntil(const ByteSet& stop) {
    return scanUntil(stop, static_cast<std::size_t>(-1), [](const char*, const char*) {});
}

} // namespace Zent
