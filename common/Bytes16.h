#ifndef ZENT_COMMON_BYTES16_H
#define ZENT_COMMON_BYTES16_H

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zent {

// Sixteen bytes at a time, with plain vector operations that the compilers map to the
// machine's own (SSE2 on every x86-64): the scans over whole rows and blocks of input.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

inline Bytes16 load16(const void* bytes) {
    Bytes16 v;
    std::memcpy(&v, bytes, 16);
    return v;
}

inline void store16(void* bytes, Bytes16 v) {
    std::memcpy(bytes, &v, 16);
}

// Some byte of the compare results is set.
inline bool anySet(Bytes16 mask) {
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, 16);
    return (halves[0] | halves[1]) != 0;
}

// The bytes of a mask of sixteen, one bit each.
inline unsigned bitsOf(Bytes16 mask) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
    unsigned bits = 0;
    for (int k = 0; k < 16; ++k)
        bits |= (mask[k] >> 7) << k;
    return bits;
#endif
}

// Byte by byte, the smaller and the greater of the two.
inline Bytes16 least16(Bytes16 a, Bytes16 b) {
    return b < a ? b : a;
}

inline Bytes16 most16(Bytes16 a, Bytes16 b) {
    return b > a ? b : a;
}

} // namespace Zent

// The converter's scans over whole rows take their sixteen bytes at a time as the library's do.
namespace Alnconv {

using Zent::anySet;
using Zent::Bytes16;
using Zent::load16;

} // namespace Alnconv

#endif
