#include "VornSeq/Alignment.h"

#include "DataChanges.h"

#include <algorithm>

namespace Vorn {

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
    rows.reserve(sequences.size());
    for (const auto& sequence : sequences) {
        const std::string& data = sequence->getData();
        std::vector<char> row(data.begin(), data.end());
        row.resize(length, '-');
        rows.push_back(std::move(row));
    }
    return true;
}

boost::shared_ptr<Sequence> Alignment::getSequence(unsigned index) const {
    return index < sequences.size() ? sequences[index] : boost::shared_ptr<Sequence>();
}

bool Alignment::getSequence(boost::shared_ptr<Sequence>& sequence, unsigned index) const {
    sequence = getSequence(index);
    return static_cast<bool>(sequence);
}

} // namespace Vorn
