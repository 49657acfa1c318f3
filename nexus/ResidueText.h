#ifndef ZENT_NEXUS_RESIDUETEXT_H
#define ZENT_NEXUS_RESIDUETEXT_H

#include <cstddef>
#include <string_view>

namespace Zent {
namespace Nexus {

// The residues of one sequence as they are read. Room it grows by is left uninitialised, so
// that the bytes converted into it are written once, not cleared first; it grows by doubling
// past what was reserved. A few residues are held in the object itself, so that a matrix of
// very short sequences costs no allocation per sequence.
class ResidueText {
public:
    ResidueText() {}
    ResidueText(ResidueText&& other) noexcept { take(other); }
    ResidueText& operator=(ResidueText&& other) noexcept;
    ~ResidueText() { release(); }

    const char* data() const { return bytes; }
    char* data() { return bytes; }
    std::size_t size() const { return length; }
    std::string_view view() const { return std::string_view(bytes, length); }

    void reserve(std::size_t capacity);
    // Room for count more bytes at the end, to be written by the caller; the size takes them in.
    char* extend(std::size_t count) {
        if (count > capacity() - length)
            grow(count);
        char* end = bytes + length;
        length += count;
        return end;
    }
    // Keeps the first size bytes (no more than it holds).
    void truncate(std::size_t size) { length = size < length ? size : length; }
    // Gives the storage back, holding nothing.
    void release();

private:
    static constexpr std::size_t localRoom = 16;

    bool isLocal() const { return bytes == local; }
    std::size_t capacity() const { return isLocal() ? localRoom : room; }
    // Room for count bytes more than it holds, at least twice the room it had.
    void grow(std::size_t count);
    // Moves other's bytes here, leaving other empty; this holds nothing before.
    void take(ResidueText& other);

    char* bytes = local;
    std::size_t length = 0;
    // The size of the allocation while there is one, else the residues themselves.
    union {
        std::size_t room;
        char local[localRoom];
    };
};

} // namespace Nexus
} // namespace Zent

#endif
