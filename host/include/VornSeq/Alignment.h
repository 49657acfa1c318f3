#ifndef VORN_SEQ_ALIGNMENT_H
#define VORN_SEQ_ALIGNMENT_H

#include "VornCommon/Export.h"
#include "VornSeq/PhyData.h"
#include "VornSeq/Sequence.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

namespace Vorn {

enum SequenceClass { ProteinClass = 1, NucleicAcidClass = 2 };

// An ordered list of sequences of one class with the alignment's phylogeny data.
class VORN_API Alignment {
public:
    static boost::shared_ptr<Alignment> create(SequenceClass sequenceClass, unsigned flags);

    void appendSequence(boost::shared_ptr<Sequence> sequence, bool notify);
    void sync();
    unsigned getDimension() const;
    // One row per sequence, its stored bytes unchanged, padded with '-' to the longest;
    // false, rows untouched, when the engine fails or a sequence pointer is empty.
    bool align(std::vector<std::vector<char>>& rows, bool selectedOnly) const;
    boost::shared_ptr<Sequence> getSequence(unsigned index) const;
    bool getSequence(boost::shared_ptr<Sequence>& sequence, unsigned index) const;
    boost::shared_ptr<PhyData> getPhyData() const { return phyData; }

    SequenceClass getSequenceClass() const { return sequenceClass; }
    // Length of the longest sequence (empty pointers count for nothing): the number of
    // columns align() gives.
    unsigned getLength() const;

    // Host states the plug-in must survive: an alignment engine that fails, and an
    // alignment that carries no phylogeny data.
    void setAlignFails(bool fails) { alignFails = fails; }
    void dropPhyData() { phyData.reset(); }

private:
    explicit Alignment(SequenceClass sequenceClass);

    SequenceClass sequenceClass;
    // Grows a block at a time: no copy of the whole list, and no list twice, as it grows.
    std::deque<boost::shared_ptr<Sequence>> sequences;
    boost::shared_ptr<PhyData> phyData;
    bool alignFails = false;
    // getLength's last answer and the count of residue changes it was found at; 0, never a
    // count, once a sequence is added.
    mutable std::atomic<unsigned> keptLength{0};
    mutable std::atomic<std::uint64_t> lengthAtChange{0};
};

} // namespace Vorn

#endif
