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
    buffer = new char[blockSize];
    next = end = buffer;
    return true;
}

void InputFile::close() {
    if (file)
        std::fclose(file);
    file = nullptr;
    delete[] buffer;
    buffer = nullptr;
    next = end = nullptr;
    blockStart = 0;
    fileSize = -1;
    readError = eofSeen = false;
}

bool InputFile::refill() {
    if (!file || eofSeen || readError)
        return false;
    blockStart += end - buffer;
    std::size_t got = std::fread(buffer, 1, blockSize, file);
    next = buffer;
    end = buffer + got;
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
    if (!file || offset < 0)
        return false;
    if (offset >= blockStart && offset <= blockStart + (end - buffer)) {
        next = buffer + (offset - blockStart);
        return true;
    }
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return false;
    blockStart = offset;
    next = end = buffer;
    eofSeen = readError = false;
    return true;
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

std::size_t InputFile::copyUntil(char* target, std::size_t capacity, const ByteSet& stop) {
    return scanUntil(stop, capacity, [&](const char* from, const char* to) {
        std::memcpy(target, from, to - from);
        target += to - from;
    });
}

std::size_t InputFile::skipUntil(const ByteSet& stop) {
    return scanUntil(stop, static_cast<std::size_t>(-1), [](const char*, const char*) {});
}

} // namespace Zent
