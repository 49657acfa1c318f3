#include "phylip/InterleavedAtOnce.h"

#include "phylip/BlockLayout.h"
#include "phylip/BlockLine.h"

#include "common/WorkShares.h"

#include "io/LineReader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace Zent::Phylip {

namespace {

// A thread takes a share of the rows only where the share is worth its start.
constexpr std::uint64_t bytesPerThread = std::uint64_t(4) << 20;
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

// The data's bytes, which decide how many threads their reading is worth.
std::uint64_t bytesOf(const Blocks& blocks, std::int32_t count) {
    std::uint64_t total = 0;
    for (const DataBlock& block : blocks)
        total += static_cast<std::uint64_t>(block.stride) * static_cast<std::uint64_t>(count);
    return total;
}

// Each share of the rows read by a thread of its own where one can be started; the type of
// the residues is found on the way, share by share.
bool readShares(const InputFile& in, const Blocks& blocks, SequenceTable& table, SequenceType& type,
                unsigned allowed) {
    const std::size_t count = static_cast<std::size_t>(table.count());
    const std::size_t shares =
        threadsWorth(bytesOf(blocks, table.count()), bytesPerThread, allowed);
    std::vector<SequenceType> types(shares);
    std::atomic<bool> failed{false};
    inShares(count, shares, [&](std::size_t share, std::size_t first, std::size_t last) {
        try {
            ShareReader reader(in, blocks, table, failed);
            if (!reader.read(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)))
                failed = true;
            types[share] = reader.type();
        } catch (const std::exception&) {
            failed = true;
        }
    });
    for (const SequenceType& found : types) {
        type.aminoAcid = type.aminoAcid || found.aminoAcid;
        type.uracil = type.uracil || found.uracil;
    }
    return !failed;
}

} // namespace

bool worthReadingAtOnce(std::int64_t dataBytes, unsigned allowed) {
    return threadsWorth(static_cast<std::uint64_t>(std::max<std::int64_t>(dataBytes, 0)),
                        bytesPerThread, allowed) > 1;
}

bool readInterleavedAtOnce(const InputFile& in, std::int64_t dataStart, SequenceTable& table,
                           SequenceType& type, unsigned allowed) {
    std::vector<DataBlock> blocks;
    if (!in.canSeek() || !layBlocks(in, dataStart, table.count(), table.length(), blocks))
        return false;
    return readShares(in, blocks, table, type, allowed);
}

} // namespace Zent::Phylip
