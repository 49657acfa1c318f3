#ifndef ZENT_MSA_RECORDFILE_H
#define ZENT_MSA_RECORDFILE_H

#include "io/InputFile.h"

#include <cstdint>

namespace Zent {

// The native alignment file is the magic "MMSA" followed by a flat run of records, each an
// 8-byte big-endian header (tag, payload length) and its payload.

inline std::int32_t fromBigEndian(std::int32_t value) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return static_cast<std::int32_t>(__builtin_bswap32(static_cast<std::uint32_t>(value)));
#else
    return value;
#endif
}

struct TagHeader {
    std::int32_t tag = 0;
    std::int32_t length = 0;

    // False when fewer than 8 bytes remain; otherwise both fields in host order.
    bool read(InputFile& file);
};

// Where a record's payload lies; offset 0 marks an absent tag, since no payload can start
// there.
struct FileMapEntry {
    std::int64_t offset = 0;
    std::int32_t length = 0;
};

// True when the file begins with the magic "MMSA"; leaves the file just after the bytes read.
bool checkHeader(InputFile& file);

} // namespace Zent

#endif
