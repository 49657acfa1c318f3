/*
 * Builds binary test files from a list of tagged records, sound or deliberately inconsistent. The
 * setters edit the list and return the object for chaining; nothing is encoded until bytes() joins
 * magic, records and tail, which write() then stores in a test directory. Tags may repeat, and
 * find() picks the first match, which is the one that set, claim and moveToEnd change.
 */
#include "support/MsaFileWriter.h"

#include "support/TempDir.h"

#include <algorithm>
#include <fstream>

namespace ZentTest {

namespace {

const std::size_t nameSlotSize = 33;

} // namespace

std::string bigEndian(std::int32_t value) {
    // Going through unsigned keeps the shifts well defined for negative values; 258 becomes 00 00
    // 01 02 and -1 becomes four ff bytes.
    const auto bits = static_cast<std::uint32_t>(value);
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((bits >> (24 - 8 * i)) & 0xff);
    return bytes;
}

std::string nameSlots(const std::vector<std::string>& names, std::int32_t stride) {
    // A negative stride is still written as given, but the slots are then packed 33 bytes apart:
    // two names start at 4 and 37, and the payload is 70 bytes.
    const std::size_t step = stride < 0 ? nameSlotSize : static_cast<std::size_t>(stride);
    std::string payload = bigEndian(stride);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t at = 4 + i * step;
        // The payload only grows, with zeros in any gap. With a stride below 33 the slots overlap
        // and later names overwrite earlier ones; at 0 the last name's slot is all that remains.
        payload.resize(std::max(payload.size(), at + nameSlotSize), '\0');
        // A name of 33 bytes or more fills its slot and leaves no terminating zero.
        std::string slot = names[i].substr(0, nameSlotSize);
        slot.resize(nameSlotSize, '\0');
        payload.replace(at, nameSlotSize, slot);
    }
    return payload;
}

bool writeAt(const std::string& path, std::int64_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content and fails if the file does
    // not exist.
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(offset);
    out << bytes;
    out.close();
    // A failed open, seek, write or close leaves the stream failed, so one check after closing
    // covers them all.
    return !out.fail();
}

MsaFileWriter MsaFileWriter::alignment(const std::vector<std::string>& names,
                                       const std::vector<std::string>& rows,
                                       std::int32_t alignmentType) {
    std::string residues;
    for (const std::string& row : rows)
        residues += row;
    // The length comes from the first row alone; rows of other sizes are still joined as they are.
    const auto length = static_cast<std::int32_t>(rows.empty() ? 0 : rows[0].size());
    MsaFileWriter file;
    file.setInt(0, 1)
        .setInt(1, 1)
        .setInt(3, alignmentType)
        .setInt(4, static_cast<std::int32_t>(names.size()))
        .setInt(5, length)
        .set(6, nameSlots(names))
        .set(7, residues);
    return file;
}

MsaFileWriter& MsaFileWriter::magic(const std::string& bytes) {
    magicBytes = bytes;
    return *this;
}

MsaFileWriter& MsaFileWriter::add(std::int32_t tag, const std::string& payload) {
    return add(tag, static_cast<std::int32_t>(payload.size()), payload);
}

MsaFileWriter& MsaFileWriter::add(std::int32_t tag, std::int32_t length,
                                  const std::string& payload) {
    // The length is stored apart from the payload and may disagree with its real size.
    recordList.push_back({tag, length, payload});
    return *this;
}

MsaFileWriter& MsaFileWriter::set(std::int32_t tag, const std::string& payload) {
    Record* record = find(tag);
    if (!record)
        return add(tag, payload);
    record->payload = payload;
    // This also discards a length set earlier by claim(), so claim() must come after set().
    record->length = static_cast<std::int32_t>(payload.size());
    return *this;
}

MsaFileWriter& MsaFileWriter::setInt(std::int32_t tag, std::int32_t value) {
    return set(tag, bigEndian(value));
}

MsaFileWriter& MsaFileWriter::claim(std::int32_t tag, std::int32_t length) {
    if (Record* record = find(tag))
        record->length = length;
    return *this;
}

MsaFileWriter& MsaFileWriter::remove(std::int32_t tag) {
    recordList.erase(std::remove_if(recordList.begin(), recordList.end(),
                                    [tag](const Record& record) { return record.tag == tag; }),
                     recordList.end());
    return *this;
}

MsaFileWriter& MsaFileWriter::moveToEnd(std::int32_t tag) {
    if (Record* record = find(tag))
        std::rotate(record, record + 1, recordList.data() + recordList.size());
    return *this;
}

MsaFileWriter& MsaFileWriter::tail(const std::string& bytes) {
    tailBytes += bytes;
    return *this;
}

std::string MsaFileWriter::bytes() const {
    std::string file = magicBytes;
    // Each record is a four-byte tag, a four-byte length and the payload, so an integer record
    // takes 12 bytes.
    for (const Record& record : recordList)
        file += bigEndian(record.tag) + bigEndian(record.length) + record.payload;
    return file + tailBytes;
}

std::string MsaFileWriter::write(const TempDir& dir, const std::string& name) const {
    return dir.write(name, bytes());
}

MsaFileWriter::Record* MsaFileWriter::find(std::int32_t tag) {
    auto found = std::find_if(recordList.begin(), recordList.end(),
                              [tag](const Record& record) { return record.tag == tag; });
    // The pointer goes into the vector, so adding or removing records can invalidate it.
    return found == recordList.end() ? nullptr : &*found;
}

} // namespace ZentTest
