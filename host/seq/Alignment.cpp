#include "VornSeq/Alignment.h"

#include "DataChanges.h"
#include "NewPages.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace Vorn {

namespace {

using Rows = std::vector<std::vector<char>>;
using Sequences = std::deque<boost::shared_ptr<Sequence>>;

// The rows are new memory: copying a large alignment's residues into it waits mostly on the
// kernel's first touch of each page, which several cores serve at once. A helper thread
// takes a share of the rows only where that share is worth a thread's start.
constexpr std::size_t bytesPerHelper = std::size_t(16) << 20;
constexpr unsigned mostCopiers = 4;

// Every row already holds room for the whole length: one allocation each, and the copiers
// touch nothing but their own rows.
void copyRows(const Sequences& sequences, Rows& rows, std::size_t first, std::size_t last,
              std::size_t length) {
    for (std::size_t i = first; i < last; ++i) {
        const std::string& data = sequences[i]->getData();
        if (length >= prefaultFrom)
            mapWholePages(rows[i].data(), length);
        rows[i].assign(data.begin(), data.end());
        rows[i].resize(length, '-');
    }
}

std::size_t copiersFor(std::size_t bytes, std::size_t count) {
    const std::size_t worth = bytes / bytesPerHelper + 1;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min({worth, cores, std::size_t(mostCopiers), count}));
}

// This thread copies the first share, and any share no thread could be started for.
void copyInShares(const Sequences& sequences, Rows& rows, std::size_t length) {
    const std::size_t count = sequences.size();
    const std::size_t copiers = copiersFor(count * length, count);
    const std::size_t share = (count + copiers - 1) / copiers;
    std::vector<std::thread> helpers;
    helpers.reserve(copiers);
    std::size_t startedTo = std::min(share, count);
    try {
        for (; startedTo < count; startedTo = std::min(startedTo + share, count))
            helpers.emplace_back(copyRows, std::cref(sequences), std::ref(rows), startedTo,
                                 std::min(startedTo + share, count), length);
    } catch (const std::exception&) {
        // No thread, or no memory for one, for the rest: they are copied here as well.
    }
    copyRows(sequences, rows, 0, std::min(share, count), length);
    copyRows(sequences, rows, startedTo, count, length);
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

Alignment::Alignment(SequenceClass sequenceClass)
    : sequenceClass(sequenceClass), phyData(new PhyData) {}

boost::shared_ptr<Alignment> Alignment::create(SequenceClass sequenceClass, unsigned) {
    return boost::shared_ptr<Alignment>(new Alignment(sequenceClass));
}

void Alignment::appendSequence(boost::shared_ptr<Sequence> sequence, bool) {
    sequences.push_back(std::move(sequence));
    lengthAtChange.store(0, std::memory_order_release);
}

// The host keeps views and caches in step here; this alignment has none.
void Alignment::sync() {}

unsigned Alignment::getDimension() const {
    return static_cast<unsigned>(sequences.size());
}

// Asked for more than once by a writer, and a pass over a million sequences each time: the
// answer is kept while no sequence's residues change. Callers at once on one alignment all
// find the same answer, so whichever stores last stores it too.
unsigned Alignment::getLength() const {
    const std::uint64_t changes = dataChanges();
    if (lengthAtChange.load(std::memory_order_acquire) == changes)
        return keptLength.load(std::memory_order_relaxed);
    std::size_t length = 0;
    for (const auto& sequence : sequences)
        if (sequence)
            length = std::max(length, sequence->getData().size());
    keptLength.store(static_cast<unsigned>(length), std::memory_order_relaxed);
    lengthAtChange.store(changes, std::memory_order_release);
    return static_cast<unsigned>(length);
}

// An empty sequence pointer has no row to give: the whole alignment is refused, as when the
// engine fails, rather than handing over fewer rows than getDimension counts.
bool Alignment::align(std::vector<std::vector<char>>& rows, bool) const {
    if (alignFails || std::any_of(sequences.begin(), sequences.end(),
                                  [](const auto& sequence) { return !sequence; }))
        return false;
    const std::size_t length = getLength();
    rows.clear();
    rows.resize(sequences.size());
    for (std::vector<char>& row : rows)
        row.reserve(length);
    copyInShares(sequences, rows, length);
    return true;
}

boost::shared_ptr<Sequence> Alignment::getSequence(unsigned index) const {
    return index < sequences.size() ? sequences[index] : boost::shared_ptr<Sequence>();
}

// A pointer that shares the stored one's owner already, as sequences made one after another
// do (they are made in blocks), is pointed on without a count changed: a pass that fills one
// pointer for each of a million sequences makes no atomic operation for most of them.
bool Alignment::getSequence(boost::shared_ptr<Sequence>& sequence, unsigned index) const {
    if (index >= sequences.size()) {
        sequence.reset();
        return false;
    }
    const boost::shared_ptr<Sequence>& stored = sequences[index];
    if (stored && sequence.owner_equals(stored))
        sequence = boost::shared_ptr<Sequence>(std::move(sequence), stored.get());
    else
        sequence = stored;
    return static_cast<bool>(sequence);
}

} // namespace Vorn
