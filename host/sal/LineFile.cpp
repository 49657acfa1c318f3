/*
 * Splits a file into lines without copying those that lie whole within one block. next() scans the
 * block fill() last read and gives a view into it; a line running past the block's end is gathered
 * piece by piece through carryOver(). They share pos and filled, and fill() reads again only once
 * pos has reached filled. open() must succeed before the first next(), which needs its stream and
 * block.
 */
#include "LineFile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <emmintrin.h>
#include <sys/stat.h>

namespace Sal {

namespace {

// The first LF or CR in [p, end), or end; p may read up to 15 bytes past end.
const char* findLineEnd(const char* p, const char* end) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; p < end; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int hits =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (hits) {
            const char* found = p + __builtin_ctz(static_cast<unsigned>(hits));
            // Bytes past end may match too. The lowest set bit is the first match, so when that
            // one lies past end, no line end stands before it.
            return found < end ? found : end;
        }
    }
    return end;
}

} // namespace

LineFile::~LineFile() {
    if (file)
        std::fclose(file);
}

bool LineFile::open(const std::string& path) {
    file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    struct stat info;
    if (fstat(fileno(file), &info) == 0) {
        // Opening a directory for reading can succeed, so the mode decides; the stream stays in
        // file for the destructor to close.
        if (S_ISDIR(info.st_mode))
            return false;
        if (S_ISREG(info.st_mode))
            fileSize = info.st_size;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    block.reset(new char[blockSize + slack]());
    return true;
}

// True when a byte is there to read, reading the next block when the last one is used up.
bool LineFile::fill() {
    if (pos < filled)
        return true;
    if (readError || pastCap)
        return false;
    blockStart += static_cast<std::int64_t>(filled);
    pos = 0;
    pastCap = fileSize < 0 && blockStart > unsizedInputCap;
    if (pastCap)
        return false;
    filled = std::fread(block.get(), 1, blockSize, file);
    // Bytes delivered ahead of a failure are still handed out; the error counts once a read gives
    // none.
    readError = filled == 0 && std::ferror(file);
    if (filled == 0)
        return false;
    // With "AB\r" closing one block and "\nCD" opening the next, pos starts at 1, so no empty line
    // appears between AB and CD.
    bool lfOfCr = crAtBlockEnd && block[0] == '\n';
    crAtBlockEnd = false;
    pos += lfOfCr;
    // A block of just that LF is already used up, hence the second read.
    return pos < filled || fill();
}

void LineFile::Carried::append(const char* from, std::size_t count) {
    std::size_t needed = size + count + slack;
    if (needed > capacity) {
        std::size_t grown = std::max(needed, capacity * 2);
        void* moved = std::realloc(bytes, grown);
        // The old buffer survives a failed realloc and stays owned by bytes.
        if (!moved)
            throw std::bad_alloc();
        bytes = static_cast<char*>(moved);
        capacity = grown;
    }
    std::memcpy(bytes + size, from, count);
    size += count;
}

// Keeps the rest of the block from start as the beginning of a line; false when that makes
// a line of unsized input too long.
bool LineFile::carryOver(std::size_t start) {
    carried.append(block.get() + start, filled - start);
    pos = filled;
    tooLong = fileSize < 0 && carried.size > unsizedLineCap;
    return !tooLong;
}

bool LineFile::next(std::string_view& line) {
    if (tooLong || !fill())
        return false;
    carried.size = 0;
    for (;;) {
        std::size_t start = pos;
        const char* end = findLineEnd(block.get() + pos, block.get() + filled);
        if (end == block.get() + filled) {
            if (!carryOver(start))
                return false;
            if (fill())
                continue;
            break;
        }
        pos = end - block.get() + 1;
        bool crLf = *end == '\r' && pos < filled && block[pos] == '\n';
        crAtBlockEnd = *end == '\r' && pos == filled;
        if (carried.size == 0) {
            line = std::string_view(block.get() + start, end - (block.get() + start));
            pos += crLf;
            return true;
        }
        carried.append(block.get() + start, end - (block.get() + start));
        pos += crLf;
        break;
    }
    line = std::string_view(carried.bytes, carried.size);
    return true;
}

} // namespace Sal
