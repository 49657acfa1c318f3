#include "io/InputFile.h"

#include <emmintrin.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Zent {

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
    // A small file needs no full window.
    chunk = canSeek()
                ? std::clamp<std::size_t>(static_cast<std::size_t>(fileSize), blockSize, windowSize)
                : blockSize;
    storage.reset(static_cast<char*>(std::malloc(chunk)));
    if (!storage)
        throw std::bad_alloc();
    capacity = chunk;
    start = next = end = storage.get();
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
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    last = nullptr;
    opened = false;
    storage.reset();
    capacity = 0;
    start = next = end = nullptr;
    blockStart = 0;
    markOffset = noMark;
    fileSize = -1;
    readError = eofSeen = pastLimit = false;
    unsizedLimit = defaultUnsizedLimit;
}

// Where the next bytes go, the bytes from heldAt on kept. The buffer starts over unless bytes
// are held or a mark is set on input that cannot seek: then the bytes from the earlier of the
// two on stay, moved to the front, in a buffer twice as large when that makes no room, so that
// each byte is copied a bounded number of times.
char* InputFile::roomForBlock(std::int64_t heldAt) {
    if (markOffset != noMark && !canSeek())
        heldAt = std::min(heldAt, markOffset);
    const char* keep = start + (heldAt - blockStart);
    std::size_t kept = static_cast<std::size_t>(end - keep);
    char* base = storage.get();
    if (kept > 0 && static_cast<std::size_t>(base + capacity - end) >= chunk)
        return base + (end - start);
    if (kept > 0 && keep != base)
        std::memmove(base, keep, kept);
    if (kept + chunk > capacity) {
        std::size_t grown = std::max(2 * capacity, kept + chunk);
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

// A regular file is read at the offset asked for, and no further than the size it had when it
// was opened, so that what size() says holds; one that shrank meanwhile reads as the shorter
// file it became. Other input is read where it stands.
ssize_t InputFile::readAt(char* target, std::size_t count, std::int64_t offset) const {
    if (canSeek() && fileSize > 0)
        count = static_cast<std::size_t>(
            std::clamp<std::int64_t>(fileSize - offset, 0, static_cast<std::int64_t>(count)));
    if (count == 0)
        return 0;
    ssize_t got;
    do
        got = canSeek() ? ::pread(descriptor, target, count, static_cast<off_t>(offset))
                        : ::read(descriptor, target, count);
    while (got < 0 && errno == EINTR);
    return got;
}

std::size_t InputFile::copyAt(void* target, std::size_t count, std::int64_t offset) const {
    if (!canSeek() || offset < 0 || offset >= fileSize)
        return 0;
    count = std::min(count, static_cast<std::size_t>(fileSize - offset));
    char* out = static_cast<char*>(target);
    if (last) {
        std::memcpy(out, last - fileSize + offset, count);
        return count;
    }
    std::size_t copied = 0;
    for (ssize_t got = 1; copied < count && got > 0; copied += static_cast<std::size_t>(got)) {
        got = readAt(out + copied, count - copied, offset + static_cast<std::int64_t>(copied));
        got = std::max<ssize_t>(got, 0);
    }
    return copied;
}

void InputFile::noteEnd(ssize_t got) {
    if (got < 0)
        readError = true;
    else if (got == 0)
        eofSeen = true;
}

// Reads the next bytes behind those buffered, keeping the bytes from held on, which moves
// with them; false at the end of the input or after a read error.
bool InputFile::readMore(const char*& held) {
    if (descriptor < 0 || eofSeen || readError)
        return false;
    const std::int64_t heldAt = blockStart + (held - start);
    char* target = roomForBlock(heldAt);
    const std::int64_t offset = blockStart + (target - start);
    std::size_t room = static_cast<std::size_t>(storage.get() + capacity - target);
    // One byte past the limit tells a stream that ends there from one that goes on.
    if (!canSeek()) {
        pastLimit = offset > unsizedLimit;
        if (pastLimit) {
            readError = true;
            return false;
        }
        room = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(room), unsizedLimit + 1 - offset));
    }
    const ssize_t got = readAt(target, room, offset);
    end = target + std::max<ssize_t>(got, 0);
    held = start + (heldAt - blockStart);
    noteEnd(got);
    return got > 0;
}

bool InputFile::refill() {
    const char* held = end;
    return readMore(held);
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
        return true;
    }
    if (offset >= blockStart && offset <= blockStart + (end - start)) {
        next = start + (offset - blockStart);
        return true;
    }
    if (!canSeek())
        return false;
    startOver(offset);
    return true;
}

// Empties the buffer; the next read begins at offset.
void InputFile::startOver(std::int64_t offset) {
    blockStart = offset;
    next = end = start = storage.get();
    eofSeen = readError = false;
}

// A regular file that refuses to go back is read no further, as after a read error.
void InputFile::rereadFromMark() {
    if (!moveTo(markOffset)) {
        next = end;
        readError = true;
    }
}

std::size_t InputFile::copyBuffered(char* target, std::size_t count) {
    const std::size_t n = std::min(count, static_cast<std::size_t>(end - next));
    std::memcpy(target, next, n);
    next += n;
    return n;
}

// Many bytes of a regular file go straight to where they are wanted: one copy, and none
// through the buffer.
std::size_t InputFile::readStraight(char* target, std::size_t count) {
    const std::int64_t from = tell();
    std::size_t copied = 0;
    ssize_t got = 1;
    while (copied < count && got > 0) {
        got = readAt(target + copied, count - copied, from + copied);
        copied += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    startOver(from + static_cast<std::int64_t>(copied));
    noteEnd(got);
    return copied;
}

std::size_t InputFile::read(void* target, std::size_t count) {
    char* out = static_cast<char*>(target);
    std::size_t copied = copyBuffered(out, count);
    if (copied < count && canSeek() && !last && count - copied >= chunk / 4)
        return copied + readStraight(out + copied, count - copied);
    while (copied < count && refill())
        copied += copyBuffered(out + copied, count - copied);
    return copied;
}

// Bytes buffered already are handed out where they lie; others are read into spare.
std::string_view InputFile::take(std::size_t count, std::string& spare) {
    if (last || static_cast<std::size_t>(end - next) >= count) {
        const char* from = next;
        next += std::min(count, static_cast<std::size_t>(end - next));
        return std::string_view(from, static_cast<std::size_t>(next - from));
    }
    spare.resize(count);
    spare.resize(read(spare.data(), count));
    return spare;
}

// The view is read on into the buffer until the stopping byte is in, and the byte after it
// too, so that a two-byte line end can be taken without moving the view.
bool InputFile::viewUntil(const ByteSet& stop, std::size_t limit, std::string_view& view) {
    if (!canSeek())
        return false;
    const char* from = next;
    for (;;) {
        const char* to = static_cast<std::size_t>(end - from) > limit ? from + limit : end;
        next = stop.find(next, to);
        if (next != end || !readMore(from))
            break;
    }
    while (end - next < 2 && readMore(from)) {
    }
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
