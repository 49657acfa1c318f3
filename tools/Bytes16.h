#ifndef ALNCONV_BYTES16_H
#define ALNCONV_BYTES16_H

// Sixteen bytes at a time, with plain vector operations that the compilers map to the
// machine's own (SSE2 on every x86-64): the converter's scans over whole rows.

#include <cstdint>
#include <cstring>

namespace Alnconv {

using Bytes16 = unsigned char __attribute__((vector_size(16)));

inline Bytes16 load16(const void* bytes) {
    Bytes16 v;
    std::memcpy(&v, bytes, 16);
    return v;
}

// Some byte of the compare results is set.
inline bool anySet(Bytes16 hits) {
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, 16);
    return (halves[0] | halves[1]) != 0;
}

} // namespace Alnconv

#endif
