#include "VornSeq/Sequence.h"

#include "DataChanges.h"
#include "NewPages.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Vorn {

namespace {

// Alignments hold up to millions of short sequences: objects made one by one would cost an
// allocation and a count of their own each, more than a hundred residues take. They are
// made in blocks instead, one count owning a whole block, so a sequence given out is an
// alias of its block. A block and the objects in it go when its last sequence goes.
template <class Kind> class Block {
public:
    static constexpr std::size_t capacity = 256;

    // Written out, not defaulted: a defaulted one would have the shared count's own make
    // clear every slot first, a page of writes per sixteen sequences made.
    Block() {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() {
        for (std::size_t i = 0; i < made; ++i)
            std::launder(reinterpret_cast<Kind*>(&slots[i]))->~Kind();
    }

    bool full() const { return made == capacity; }

    Kind* make() {
        Kind* object = new (&slots[made]) Kind;
        ++made;
        return object;
    }

private:
    std::aligned_storage_t<sizeof(Kind), alignof(Kind)> slots[capacity];
    std::size_t made = 0;
};

// Each thread fills a block of its own; one that all its sequences left is gone already,
// and a new one takes its place.
template <class Kind> boost::shared_ptr<Kind> makeInBlock() {
    thread_local boost::weak_ptr<Block<Kind>> filling;
    boost::shared_ptr<Block<Kind>> block = filling.lock();
    if (!block || block->full()) {
        block = boost::make_shared<Block<Kind>>();
        filling = block;
    }
    Kind* object = block->make();
    // Moved, not copied, into the alias: the count the lock took becomes the sequence's.
    return boost::shared_ptr<Kind>(std::move(block), object);
}

std::atomic<std::uint64_t> changes{1};

} // namespace

std::uint64_t dataChanges() {
    return changes.load(std::memory_order_acquire);
}

void noteDataChange() {
    changes.fetch_add(1, std::memory_order_acq_rel);
}

Sequence::~Sequence() = default;

void Sequence::setName(const std::string& newName) {
    name = newName;
}

void Sequence::appendData(const char* residues, unsigned count) {
    if (count >= prefaultFrom) {
        data.reserve(data.size() + count);
        mapWholePages(data.data() + data.size(), count);
    }
    data.append(residues, count);
    noteDataChange();
}

boost::shared_ptr<AASequence> AASequence::create() {
    return makeInBlock<AASequence>();
}

boost::shared_ptr<NASequence> NASequence::create(boost::shared_ptr<TraceData>) {
    return makeInBlock<NASequence>();
}

void NASequence::setRNA(bool isRna, bool) {
    rna = isRna;
}

} // namespace Vorn
