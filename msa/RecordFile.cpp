// The tagged record layer: the magic check, the record map and the reads of one record.

#include "msa/RecordFile.h"

#include "common/Report.h"

#include <algorithm>
#include <cstring>

namespace Zent {
namespace Msa {

namespace {

const char* const readFailed = "IO error while reading from file.";
const char* const missingTag = "IO error (missing tag)";
const char* const seekFailed = "IO error while seeking in file.";

} // namespace

bool checkHeader(InputFile& file) {
    char magic[5] = {};
    file.seek(0);
    file.read(magic, 4);
    return std::strcmp(magic, "MMSA") == 0;
}

bool TagHeader::read(InputFile& file) {
    char bytes[8];
    if (file.read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    std::memcpy(&tag, bytes, 4);
    std::memcpy(&length, bytes + 4, 4);
    tag = fromBigEndian(tag);
    length = fromBigEndian(length);
    return true;
}

RecordFile::RecordFile(cmn::OpContext* context) : context(context) {}

void RecordFile::clear() {
    fileMap = {};
    positionReported = false;
}

bool RecordFile::report(const InputFile& file, const std::string& message) {
    reportPosition(file.tell());
    reportTo(context, message);
    return false;
}

void RecordFile::reportPosition(std::int64_t offset) {
    if (!positionReported)
        reportTo(context, bytePosition(offset));
    positionReported = true;
}

// A cut-short last payload or a tail too short for a header ends the pass like the end of
// the file does. A negative length would step the pass backwards, so it ends it as a fault.
//
// Input that cannot seek (a pipe, a device) is kept from the first record on, so that the
// records can be gone back to, and is read no further than unsizedInputLimit: an endless
// stream of records ends as a fault there.
bool RecordFile::makeFileMap(InputFile& file) {
    const bool keeping = !file.canSeek();
    if (keeping)
        file.mark();
    TagHeader header;
    while (header.read(file)) {
        if (header.length < 0)
            return report(file, readFailed);
        const std::int64_t payload = file.tell();
        if (header.tag >= 0 && header.tag < tagCount)
            fileMap[header.tag] = {payload, header.length};
        const std::int64_t next = payload + header.length;
        if (keeping && next > unsizedInputLimit)
            return report(file, readFailed);
        if (keeping)
            file.skip(static_cast<std::size_t>(header.length));
        else if (!file.seek(next))
            return report(file, readFailed);
    }
    return !file.hasError() || report(file, readFailed);
}

bool RecordFile::hasTag(int tag) const {
    return fileMap[tag].offset != 0 && fileMap[tag].length != 0;
}

bool RecordFile::seekTag(InputFile& file, int tag) {
    if (fileMap[tag].offset == 0)
        return report(file, missingTag);
    return file.seek(fileMap[tag].offset) || report(file, seekFailed);
}

bool RecordFile::readTag(InputFile& file, int tag, void* buffer, std::int32_t& size) {
    const std::int32_t wanted = size;
    size = 0;
    if (fileMap[tag].offset == 0)
        return true;
    if (!seekTag(file, tag))
        return false;
    const std::int32_t count = std::min(fileMap[tag].length, wanted);
    if (count <= 0)
        return true;
    size = static_cast<std::int32_t>(file.read(buffer, static_cast<std::size_t>(count)));
    return size == count || report(file, readFailed);
}

} // namespace Msa
} // namespace Zent
