#ifndef ZENT_IO_INPUTFILE_H
#define ZENT_IO_INPUTFILE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace Zent {

// A set of byte values: the stop sets of the line scanners. Membership is a table lookup; a
// search through bytes compares 16 at a time against each member while the set is small, as
// the line scanners' sets are, and goes by the table otherwise.
class ByteSet {
public:
    constexpr ByteSet() : members{}, list{} {}
    constexpr ByteSet(const char* bytes) : members{}, list{} {
        for (; *bytes; ++bytes)
            add(static_cast<unsigned char>(*bytes));
    }
    constexpr ByteSet& add(unsigned char byte) {
        if (!members[byte] && count < listSize)
            list[count] = byte;
        if (!members[byte])
            ++count;
        members[byte] = true;
        return *this;
    }
    constexpr bool has(unsigned char byte) const { return members[byte]; }
    // The first byte of [from, to) in the set, or to.
    const char* find(const char* from, const char* to) const;

private:
    static constexpr int listSize = 6;

    bool members[256];
    unsigned char list[listSize];
    int count = 0;
};

// Binary input shared by the text and binary readers: bytes handed out by inline calls,
// positions as 64-bit file offsets. A regular file is read a window of 1 MiB at a time into a
// buffer used over and over, a pipe or device a 64 KiB block at a time. Nothing of the file is
// mapped into memory: a file that another program cuts short while it is read reads as the
// shorter file, never as a fault of the process. The file is closed by close() or the
// destructor.
//
// A mark lets a reader go back to where it was set on any input, however far reading went.
// A regular file reads the bytes gone back to again; on a pipe, which cannot go back, the
// bytes since the mark stay buffered (the buffer then holds them and one block more, and
// nothing is copied but those bytes).
class InputFile {
public:
    static constexpr int endOfFile = -1;

    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { close(); }

    bool open(const char* path);
    // Reads bytes held in memory, borrowed for as long as they are read.
    void openBytes(std::string_view bytes);
    void close();
    bool isOpen() const { return opened; }

    int get() {
        if (next == end && !refill())
            return endOfFile;
        return static_cast<unsigned char>(*next++);
    }
    int peek() {
        if (next == end && !refill())
            return endOfFile;
        return static_cast<unsigned char>(*next);
    }
    // True when no byte remains (may read the next block to tell).
    bool atEnd() { return next == end && !refill(); }
    // A read failed (as opposed to the end of the file being reached).
    bool hasError() const { return readError; }

    // Input without a size is read no further than a limit, so that an endless stream ends
    // however little of it a reader keeps; going past it reads as a read error.
    static constexpr std::int64_t defaultUnsizedLimit = std::int64_t(1) << 28;
    void limitUnsized(std::int64_t bytes) { unsizedLimit = bytes; }
    std::int64_t unsizedLimitBytes() const { return unsizedLimit; }
    // The read error is the limit: more bytes came than it allows.
    bool overLimit() const { return pastLimit; }

    std::int64_t tell() const { return blockStart + (next - start); }
    // Moves to an absolute offset; an offset past the end is allowed and reads as the end.
    // Drops the mark.
    bool seek(std::int64_t offset);
    // Size of the file when it is a regular file (or bytes in memory), else -1.
    std::int64_t size() const { return fileSize; }
    // Bytes from the current position to the end of a regular file (-1 when unknown).
    std::int64_t remaining() const { return fileSize < 0 ? -1 : fileSize - tell(); }
    // A regular file or bytes in memory: positions can be gone back to without a buffer.
    bool canSeek() const { return fileSize >= 0; }

    // Sets the mark at the current position (moving it when one is set).
    void mark() { markOffset = tell(); }
    // Goes back to the mark, which stays set.
    void backToMark() {
        if (markOffset >= blockStart)
            next = start + (markOffset - blockStart);
        else
            rereadFromMark();
    }
    // Lets the bytes before the current position go.
    void releaseMark() { markOffset = noMark; }

    // Copies up to count bytes; returns how many were copied.
    std::size_t read(void* target, std::size_t count);
    // The next count bytes (fewer at the end), stepped over: where they lie when they are
    // buffered (or in memory), else read into spare. Valid until the next read.
    std::string_view take(std::size_t count, std::string& spare);
    // Steps over count bytes (or to the end).
    void skip(std::size_t count);
    // The bytes buffered from the current position on (all that is left of bytes in memory),
    // reading nothing: a scanner that finds what it wants in them steps over it with skip().
    std::string_view buffered() const {
        return std::string_view(next, static_cast<std::size_t>(end - next));
    }

    // Appends bytes to text until the next byte is in stop (left unread), at most limit
    // bytes, or the end. Returns the number appended.
    std::size_t appendUntil(std::string& text, const ByteSet& stop,
                            std::size_t limit = static_cast<std::size_t>(-1));
    // On a regular file or bytes in memory: the bytes before the next byte in stop, at most
    // limit of them, stepped over and handed out where they lie in the buffer (or in memory);
    // false, reading nothing, on a pipe or device. The view is valid until a read goes past
    // the two bytes after it (the stopping byte and the next), which are buffered with it.
    bool viewUntil(const ByteSet& stop, std::size_t limit, std::string_view& view);
    // Steps over bytes until the next byte is in stop (left unread) or the end. Returns the
    // number stepped over.
    std::size_t skipUntil(const ByteSet& stop);

private:
    struct FreeStorage {
        void operator()(char* block) const;
    };

    bool refill();
    bool readMore(const char*& held);
    char* roomForBlock(std::int64_t heldAt);
    ssize_t readAt(char* target, std::size_t count, std::int64_t offset);
    void noteEnd(ssize_t got);
    bool moveTo(std::int64_t offset);
    void startOver(std::int64_t offset);
    void rereadFromMark();
    std::size_t copyBuffered(char* target, std::size_t count);
    std::size_t readStraight(char* target, std::size_t count);
    template <class Sink> std::size_t scanUntil(const ByteSet& stop, std::size_t limit, Sink sink);

    static constexpr std::size_t blockSize = 1 << 16;
    static constexpr std::size_t windowSize = 1 << 20;
    static constexpr std::int64_t noMark = -1;

    int descriptor = -1;
    bool opened = false;
    // Buffer owned for a file, pipe or device; grown in place where the allocator can.
    std::unique_ptr<char, FreeStorage> storage;
    std::size_t capacity = 0;
    // The least a read asks for: a window on a regular file, a block elsewhere.
    std::size_t chunk = 0;
    // The end of bytes in memory, which are all of [start, last); null otherwise.
    const char* last = nullptr;
    // The bytes handed out, [start, end), begin at file offset blockStart.
    const char* start = nullptr;
    const char* next = nullptr;
    const char* end = nullptr;
    std::int64_t blockStart = 0;
    std::int64_t markOffset = noMark;
    std::int64_t fileSize = -1;
    bool readError = false;
    bool eofSeen = false;
    std::int64_t unsizedLimit = defaultUnsizedLimit;
    bool pastLimit = false;
};

} // namespace Zent

#endif
