#include "io/InputFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace Zent {

bool InputFile::open(const char* path) {
    close();
    file = std::fopen(path, "rb");
    if (!file)
        return false;
    struct stat info;
    if (fstat(fileno(file), &info) == 0) {
        // A directory opens like a file but cannot be read: it is not a file to read.
        if (S_ISDIR(info.st_mode)) {
            std::fclose(file);
            file = nullptr;
            return false;
        }
        if (S_ISREG(info.st_mode))
            fileSize = info.st_size;
    }
    // Our own block buffer replaces the stream's.
    std::setvbuf(file, nullptr, _IONBF, 0);
    storage.reset(new char[blockSize]);
    capacity = blockSize;
    start = next = end = storage.get();
    opened = true;
    return true;
}

void InputFile::openBytes(std::string_view bytes) {
    close();
    start = next = bytes.data();
    end = start + bytes.size();
    fileSize = static_cast<std::int64_t>(bytes.size());
    opened = true;
}

void InputFile::close() {
    if (file)
        std::fclose(file);
    file = nullptr;
    opened = false;
    storage.reset();
    capacity = 0;
    start = next = end = nullptr;
    blockStart = 0;
    markOffset = noMark;
    fileSize = -1;
    readError = eofSeen = false;
}

// Where the next block goes. The buffer starts over unless a mark is set on input that cannot
// seek: then the bytes from the mark on stay, moved to the front when that makes room, in a
// buffer twice as large when it does not, so that each byte is copied a bounded number of
// times.
char* InputFile::roomForBlock() {
    bool keepMarked = markOffset != noMark && !canSeek();
    const char* keep = keepMarked ? start + (markOffset - blockStart) : end;
    std::size_t kept = static_cast<std::size_t>(end - keep);
    char* base = storage.get();
    if (kept > 0 && static_cast<std::size_t>(base + capacity - end) >= blockSize)
        return base + (end - start);
    if (kept + blockSize > capacity) {
        std::size_t grown = std::max(2 * capacity, kept + blockSize);
        std::unique_ptr<char[]> larger(new char[grown]);
        std::memcpy(larger.get(), keep, kept);
        storage = std::move(larger);
        capacity = grown;
    } else if (kept > 0) {
        std::memmove(base, keep, kept);
    }
    blockStart += keep - start;
    next = storage.get() + (next - keep);
    start = storage.get();
    end = start + kept;
    return storage.get() + kept;
}

bool InputFile::refill() {
    if (!file || eofSeen || readError)
        return false;
    char* target = roomForBlock();
    std::size_t got = std::fread(target, 1, blockSize, file);
    end = target + got;
    if (got == 0) {
        if (std::ferror(file))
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
    if (offset >= blockStart && offset <= blockStart + (end - start)) {
        next = start + (offset - blockStart);
        return true;
    }
    if (!file) {
        next = end;
        return true;
    }
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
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
        const char* scan = next;
        const char* stopAt = end;
        if (static_cast<std::size_t>(end - next) > limit - taken)
            stopAt = next + (limit - taken);
        while (scan != stopAt && !stop.has(static_cast<unsigned char>(*scan)))
            ++scan;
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
