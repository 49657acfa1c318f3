#ifndef ZENT_IO_OUTPUTFILE_H
#define ZENT_IO_OUTPUTFILE_H

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

struct stat;

namespace Zent {

// The line end of everything written: writers end their lines with OutputFile::endLine (or
// writeLine), and text they lay out in memory first with appendLineEnd, or this byte where
// a fast path fills a buffer of its own.
inline constexpr char writtenLineEnd = '\n';

inline void appendLineEnd(std::string& text) {
    text += writtenLineEnd;
}

// Output for the writers that loses nothing when a save fails. A regular file (or a path
// where none is yet) is written as a new file beside it and renamed over it only once every
// byte reached the disk, so a full disk or a failed write leaves the old file byte for byte,
// or no file where there was none. The new file takes the old one's permissions (a fresh
// file the usual ones under the umask); a symbolic link is followed and its target
// replaced, the link kept. Devices, pipes and descriptor paths (/dev/stdout, /proc/self/fd/N)
// are written in place, as is a file whose folder takes no new file while it takes writes. A
// file that may be written but not replaced (another user's, in a folder with the sticky bit)
// gets the complete new file copied into it in place.
//
// The new file is locked while it is written and listed in UnfinishedFiles, so that a
// signal handler can remove it; one left behind by a save that was killed is removed by the
// next save to the same target, which finds it unlocked.
//
// Bytes gather in one large buffer that reaches the file with one write each time it fills;
// put and write are inline copies into it, so a writer hands over whole lines or single bytes
// at no cost beyond the copy. Writes go only to an output that opened.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // An output not finished is abandoned: the file beside the target goes, the target stays.
    ~OutputFile();

    bool open(const char* path);
    void put(char c) {
        if (used == capacity)
            drain();
        buffer[used++] = c;
    }
    void write(const char* text, std::size_t count) {
        if (count <= capacity - used) {
            // An empty row has no data pointer; memcpy may not be handed a null one.
            if (count)
                std::memcpy(buffer.get() + used, text, count);
            used += count;
        } else {
            writeLarge(text, count);
        }
    }
    void write(const std::string& text) { write(text.data(), text.size()); }
    void endLine() { put(writtenLineEnd); }
    // The bytes and the line end: a whole line in one step.
    void writeLine(const char* text, std::size_t count) {
        write(text, count);
        endLine();
    }
    void writeLine(std::string_view line) { writeLine(line.data(), line.size()); }
    // Puts the last bytes in the file and closes it (renaming the new file over the target);
    // false when any write, the close or the rename failed, the target then as it was.
    bool finish();

private:
    bool openInPlace(const char* path);
    bool openBeside(const std::string& resolved, const struct stat* replaced);
    void drain();
    void writeLarge(const char* text, std::size_t count);
    void writeOut(const char* bytes, std::size_t count);
    bool copyOverTarget();
    void abandon();

    int descriptor = -1;
    // The target renamed over at the end; empty when the target is written in place.
    std::string target;
    std::string temporary;
    // The new file's slot in UnfinishedFiles, -1 when it has none.
    int unfinished = -1;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::size_t used = 0;
    bool writeFailed = false;
};

} // namespace Zent

#endif
