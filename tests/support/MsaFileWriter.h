#ifndef ZENT_TESTS_MSAFILEWRITER_H
#define ZENT_TESTS_MSAFILEWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace ZentTest {

class TempDir;

// The 4 bytes of a value in the native file's big-endian order.
std::string bigEndian(std::int32_t value);

// The names record's payload: the stride, then a 33-byte slot per name at 4 + i * stride,
// each name NUL-padded or cut to 33 bytes. With a stride below 33 a slot overwrites the end
// of the one before; a negative stride stores the slots as if it were 33.
std::string nameSlots(const std::vector<std::string>& names, std::int32_t stride = 33);

// Builds a native tagged alignment file record by record. Tags, claimed lengths and payloads
// are free, so hostile files are as easy to make as honest ones.
// Writes bytes at an offset of an existing file; on a sparse file system the skipped bytes
// cost nothing, so offsets beyond 4 GB need no such amount of disk. False when it failed.
bool writeAt(const std::string& path, std::int64_t offset, const std::string& bytes);

class MsaFileWriter {
public:
    struct Record {
        std::int32_t tag;
        std::int32_t length; // as written in the header, whatever the payload holds
        std::string payload;
    };

    // An honest file: tags 0, 1 (version 1), 3, 4, 5, 6 (stride 33) and 7, in that order;
    // the aligned length is that of the first row.
    static MsaFileWriter alignment(const std::vector<std::string>& names,
                                   const std::vector<std::string>& rows,
                                   std::int32_t alignmentType = 1);

    MsaFileWriter& magic(const std::string& bytes);
    // Appends a record whose header gives its payload's size.
    MsaFileWriter& add(std::int32_t tag, const std::string& payload);
    // Appends a record whose header claims length bytes.
    MsaFileWriter& add(std::int32_t tag, std::int32_t length, const std::string& payload);
    // Gives the first record with the tag this payload and its size, or appends one.
    MsaFileWriter& set(std::int32_t tag, const std::string& payload);
    MsaFileWriter& setInt(std::int32_t tag, std::int32_t value);
    // Makes the first record with the tag claim length bytes; its payload stays.
    MsaFileWriter& claim(std::int32_t tag, std::int32_t length);
    // Drops every record with the tag.
    MsaFileWriter& remove(std::int32_t tag);
    // Moves the first record with the tag behind all others, e.g. to cut it short.
    MsaFileWriter& moveToEnd(std::int32_t tag);
    // Raw bytes after the last record.
    MsaFileWriter& tail(const std::string& bytes);

    const std::vector<Record>& records() const { return recordList; }
    std::string bytes() const;
    // Writes the bytes to a file in dir and returns its path.
    std::string write(const TempDir& dir, const std::string& name) const;

private:
    Record* find(std::int32_t tag);

    std::string magicBytes = "MMSA";
    std::vector<Record> recordList;
    std::string tailBytes;
};

} // namespace ZentTest

#endif
