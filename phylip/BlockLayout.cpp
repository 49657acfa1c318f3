#include "phylip/BlockLayout.h"

#include "phylip/BlockLine.h"

#include "io/LineReader.h"

#include <algorithm>
#include <string_view>

namespace Zent::Phylip {

namespace {

// The bytes of the input around the first lines of the blocks, a few at a time.
class Probe {
public:
    explicit Probe(const InputFile& in) : in(in) {}

    // Up to wanted bytes from offset on, fewer only at the end of the input.
    std::string_view at(std::int64_t offset, std::size_t wanted) {
        if (offset < from || offset + static_cast<std::int64_t>(wanted) > from + held) {
            bytes.resize(std::max(wanted, readSize));
            from = offset;
            held = static_cast<std::int64_t>(in.copyAt(bytes.data(), bytes.size(), offset));
        }
        const auto start = static_cast<std::size_t>(offset - from);
        return std::string_view(bytes.data() + start,
                                std::min(wanted, static_cast<std::size_t>(held) - start));
    }

private:
    static constexpr std::size_t readSize = 4096;

    const InputFile& in;
    std::vector<char> bytes;
    std::int64_t from = 0;
    std::int64_t held = 0;
};

bool isBlankByte(char c) {
    return c == ' ' || c == '\t';
}

// The offset of the first byte from offset on that is not a blank or tab (size when none).
std::int64_t pastBlanks(Probe& probe, std::int64_t offset, std::int64_t size) {
    for (; offset < size;) {
        std::string_view view = probe.at(offset, 4096);
        auto blanks = static_cast<std::int64_t>(
            std::find_if_not(view.begin(), view.end(), isBlankByte) - view.begin());
        offset += blanks;
        if (blanks < static_cast<std::int64_t>(view.size()) || view.empty())
            break;
    }
    return offset;
}

// The first line from offset on that is not empty or blanks and tabs alone, as the reading in
// pieces passes those over; -1 when there is none.
std::int64_t nextTextLine(Probe& probe, std::int64_t offset, std::int64_t size) {
    for (;;) {
        const std::int64_t text = pastBlanks(probe, offset, size);
        if (text >= size)
            return -1;
        if (!isLineEndByte(probe.at(text, 1)[0]))
            return offset;
        offset = text + 1;
    }
}

// The bytes of the line at offset up to its line end (or the end of the input).
std::size_t textBytesAt(Probe& probe, std::int64_t offset, std::int64_t size) {
    std::int64_t at = offset;
    for (; at < size;) {
        std::string_view view = probe.at(at, 4096);
        const char* end = lineEndBytes.find(view.data(), view.data() + view.size());
        at += end - view.data();
        if (end < view.data() + view.size())
            break;
    }
    return static_cast<std::size_t>(at - offset);
}

// The bytes from one line's start to the next one's: its text and its line end, a CR LF
// pair taken as one.
std::int64_t strideAt(Probe& probe, std::int64_t offset, std::size_t textBytes, std::int64_t size) {
    const std::int64_t end = offset + static_cast<std::int64_t>(textBytes);
    std::string_view lineEnd = probe.at(end, 2);
    const std::size_t endBytes = lineEnd.empty()                          ? 0
                                 : lineEnd == std::string_view("\r\n", 2) ? 2
                                                                          : 1;
    return std::min(size, end + static_cast<std::int64_t>(endBytes)) - offset;
}

// The block's count lines lie within the input, the last one's line end aside when nothing
// follows the block.
bool fits(const DataBlock& block, std::int32_t count, bool last, std::int64_t size) {
    const std::int64_t available = size - block.offset;
    if (!last)
        return available / block.stride >= count;
    const auto text = static_cast<std::int64_t>(block.textBytes);
    return available >= text && (available - text) / block.stride >= count - 1;
}

} // namespace

bool layBlocks(const InputFile& in, std::int64_t dataStart, std::int32_t count, std::int32_t length,
               std::vector<DataBlock>& blocks) {
    const std::int64_t size = in.size();
    Probe probe(in);
    BlockLine line;
    blocks.clear();
    for (std::int64_t offset = dataStart, column = 0; column < length;) {
        DataBlock block;
        block.offset = nextTextLine(probe, offset, size);
        if (block.offset < 0)
            return false;
        block.textBytes = textBytesAt(probe, block.offset, size);
        block.stride = strideAt(probe, block.offset, block.textBytes, size);
        std::string_view text = probe.at(block.offset, block.textBytes);
        if (blocks.empty() && !BlockLine::hasNameField(text))
            return false;
        block.column = static_cast<std::int32_t>(column);
        block.width = line.read(blocks.empty() ? BlockLine::pastNameField(text) : text);
        if (block.width <= 0 || block.width > length - column)
            return false;
        column += block.width;
        if (!fits(block, count, column == length, size))
            return false;
        offset = block.offset + block.stride * count;
        blocks.push_back(block);
    }
    return true;
}

} // namespace Zent::Phylip
