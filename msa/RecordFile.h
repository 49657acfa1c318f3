#ifndef ZENT_MSA_RECORDFILE_H
#define ZENT_MSA_RECORDFILE_H

#include "io/InputFile.h"

#include "VornCommon/OpContext.h"

#include <array>
#include <cstdint>
#include <string>

namespace Zent {
namespace Msa {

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

// The map of one file's records by tag, and the reads of one record through it. Each
// operation reports its failure to the context and returns false. Tags are 0 to 11.
class RecordFile {
public:
    static constexpr int tagCount = 12;
    // The most of a pipe or device that is read (and held) for its records.
    static constexpr std::int64_t unsizedInputLimit = std::int64_t(256) << 20;

    explicit RecordFile(cmn::OpContext* context);

    // Forgets every record and failure, as before the first makeFileMap().
    void clear();
    // One pass from just after the magic to the end of the file; input that cannot seek is
    // held from there on, at most unsizedInputLimit bytes.
    bool makeFileMap(InputFile& file);

    const FileMapEntry& entry(int tag) const { return fileMap[tag]; }
    bool hasTag(int tag) const;
    // Positions the file at the first payload byte of the tag.
    bool seekTag(InputFile& file, int tag);
    // size: on entry the buffer's capacity, on return the bytes read. An absent tag reads
    // as nothing.
    bool readTag(InputFile& file, int tag, void* buffer, std::int32_t& size);

    // Reports where the read stopped, at the file's position, then the message; false. Only
    // the first failure of a read reports its position.
    bool report(const InputFile& file, const std::string& message);
    void reportPosition(std::int64_t offset);

private:
    cmn::OpContext* context;
    std::array<FileMapEntry, tagCount> fileMap{};
    bool positionReported = false;
};

} // namespace Msa
} // namespace Zent

#endif
