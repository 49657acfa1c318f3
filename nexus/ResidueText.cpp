/*
 * Moves and grows a byte buffer that lies in the object until it outgrows it; whether bytes points
 * at local tells the two states apart.
 */
#include "nexus/ResidueText.h"

#include <algorithm>
#include <cstring>

namespace Zent {
namespace Nexus {

ResidueText& ResidueText::operator=(ResidueText&& other) noexcept {
    if (this != &other) {
        release();
        take(other);
    }
    return *this;
}

void ResidueText::take(ResidueText& other) {
    length = other.length;
    if (other.isLocal()) {
        std::memcpy(local, other.local, length);
    } else {
        bytes = other.bytes;
        room = other.room;
        // The allocation has changed owner: pointing other back at its own local keeps its
        // destructor from freeing it.
        other.bytes = other.local;
    }
    other.length = 0;
}

void ResidueText::reserve(std::size_t wanted) {
    if (wanted <= capacity())
        return;
    char* larger = new char[wanted];
    std::memcpy(larger, bytes, length);
    if (!isLocal())
        delete[] bytes;
    bytes = larger;
    // room shares its storage with local, so it is set only after the old bytes are copied out.
    room = wanted;
}

void ResidueText::grow(std::size_t count) {
    // A full local buffer of 16 asked for 1 more byte takes max(32, 17) = 32.
    reserve(std::max(2 * capacity(), length + count));
}

void ResidueText::release() {
    if (!isLocal())
        delete[] bytes;
    bytes = local;
    length = 0;
}

} // namespace Nexus
} // namespace Zent
