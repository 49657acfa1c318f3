#include "phylip/InterleavedAtOnce.h"

#include "phylip/BlockLayout.h"
#include "phylip/BlockLine.h"

#include "io/LineReader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace Zent::Phylip {

namespace {

// A thread takes a share of the rows only where the share is worth its start.
constexpr std::int64_t bytesPerThread = std::int64_t(4) << 20;
// The lines of a block are read this many bytes at a time (at least one line).
constexpr std::int64_t readSize = std::int64_t(1) << 18;

using Blocks = std::vector<DataBlock>;

// The lines of a share of the sequences in every block, each checked and stored where its
// columns lie: names from the first block. A share of whole rows keeps each thread to memory
// of its own. The bytes behind a line's text up to the next line are line ends only, which
// the reading in pieces takes as empty lines; behind the last line of all, the input may end.
class ShareReader {
public:
    ShareReader(const InputFile& in, const Blocks& blocks, SequenceTable& table,
                const std::atomic<bool>& failed)
        : in(in), blocks(blocks), table(table), failed(failed) {}

    // Rows first to last of every block.
    bool read(std::int32_t first, std::int32_t last) {
        for (std::size_t b = 0; b < blocks.size(); ++b)
            if (failed.load(std::memory_order_relaxed) || !readBlock(b, first, last))
                return false;
        return true;
    }

    // The type of the residues read.
    const SequenceType& type() const { return found; }

private:
    bool readBlock(std::size_t b, std::int32_t first, std::int32_t last) {
        const DataBlock& block = blocks[b];
        const std::int64_t perRead = std::max<std::int64_t>(1, readSize / block.stride);
        for (std::int32_t i = first; i < last;) {
            const auto lines = static_cast<std::int32_t>(std::min<std::int64_t>(perRead, last - i));
            const auto wanted = static_cast<std::size_t>(lines * block.stride);
            if (bytes.size() < wanted)
                bytes.resize(wanted);
            const std::size_t got =
                in.copyAt(bytes.data(), wanted, block.offset + i * block.stride);
            const bool lastOfAll = b + 1 == blocks.size() && i + lines == table.count();
            if (got < wanted && !lastOfAll)
                return false;
            for (std::int32_t k = 0; k < lines; ++k, ++i) {
                const std::size_t start = static_cast<std::size_t>(k * block.stride);
                const std::string_view line(bytes.data() + start,
                                            std::min(got, start + block.stride) -
                                                std::min(got, start));
                if (!storeLine(block, b == 0, i, line))
                    return false;
            }
            found.add(stored.data(), stored.size());
            stored.clear();
        }
        return true;
    }

    bool storeLine(const DataBlock& block, bool named, std::int32_t i, std::string_view line) {
        if (line.size() < block.textBytes)
            return false;
        std::string_view text = line.substr(0, block.textBytes);
        std::string_view lineEnd = line.substr(block.textBytes);
        if (lineEndBytes.find(text.data(), text.data() + text.size()) !=
                text.data() + text.size() ||
            !std::all_of(lineEnd.begin(), lineEnd.end(), isLineEndByte))
            return false;
        if (named) {
            if (!BlockLine::hasNameField(text))
                return false;
            table.takeName(i, LinePiece{text, false}, false);
            text = BlockLine::pastNameField(text);
        }
        if (residues.read(text) != block.width)
            return false;
        std::memcpy(table.rowOf(i) + block.column, residues.residues(),
                    static_cast<std::size_t>(block.width));
        // The type is looked for in many lines at once: a line alone is too short for it.
        if (!found.aminoAcid)
            stored.append(residues.residues(), static_cast<std::size_t>(block.width));
        return true;
    }

    const InputFile& in;
    const Blocks& blocks;
    SequenceTable& table;
    const std::atomic<bool>& failed;
    std::vector<char> bytes;
    std::string stored;
    SequenceType found;
    BlockLine residues;
};

std::int64_t threadsFor(std::int64_t bytes, unsigned allowed) {
    const std::int64_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({bytes / bytesPerThread + 1, cores, std::int64_t(allowed)});
}

// Where each share of the rows ends: one share per thread.
std::vector<std::int32_t> shareEnds(const Blocks& blocks, std::int32_t count, unsigned allowed) {
    std::int64_t total = 0;
    for (const DataBlock& block : blocks)
        total += block.stride * count;
    const std::int64_t threads = std::min<std::int64_t>(threadsFor(total, allowed), count);
    std::vector<std::int32_t> ends;
    for (std::int64_t share = 1; share <= threads; ++share)
        ends.push_back(static_cast<std::int32_t>(count * share / threads));
    return ends;
}

// Each share read by a thread of its own, the first by this one, as is any share no thread
// could be started for; the type of the residues is found on the way, share by share.
bool readShares(const InputFile& in, const Blocks& blocks, SequenceTable& table, SequenceType& type,
                unsigned allowed) {
    const std::vector<std::int32_t> ends = shareEnds(blocks, table.count(), allowed);
    std::vector<SequenceType> types(ends.size());
    std::atomic<bool> failed{false};
    auto readShare = [&](std::size_t share, std::int32_t first) {
        try {
            ShareReader reader(in, blocks, table, failed);
            if (!reader.read(first, ends[share]))
                failed = true;
            types[share] = reader.type();
        } catch (const std::exception&) {
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    std::size_t started = 1;
    try {
        helpers.reserve(ends.size());
        for (; started < ends.size(); ++started)
            helpers.emplace_back(readShare, started, ends[started - 1]);
    } catch (const std::exception&) {
        // No thread, or no memory for one, for the rest: they are read here as well.
    }
    readShare(0, 0);
    for (std::size_t share = started; share < ends.size(); ++share)
        readShare(share, ends[share - 1]);
    for (std::thread& helper : helpers)
        helper.join();
    for (const SequenceType& found : types) {
        type.aminoAcid = type.aminoAcid || found.aminoAcid;
        type.uracil = type.uracil || found.uracil;
    }
    return !failed;
}

} // namespace

bool worthReadingAtOnce(std::int64_t dataBytes, unsigned allowed) {
    return threadsFor(dataBytes, allowed) > 1;
}

bool readInterleavedAtOnce(const InputFile& in, std::int64_t dataStart, SequenceTable& table,
                           SequenceType& type, unsigned allowed) {
    std::vector<DataBlock> blocks;
    if (!in.canSeek() || !layBlocks(in, dataStart, table.count(), table.length(), blocks))
        return false;
    return readShares(in, blocks, table, type, allowed);
}

} // namespace Zent::Phylip
