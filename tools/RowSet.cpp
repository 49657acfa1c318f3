/*
 * Carries names, residues and trees between the host's alignment objects and the converter's own
 * containers. takeRows gathers names and aligned rows as two lists matched by index, hostRows
 * gathers plain pointers to the sequences, and rebuiltAlignment makes a new alignment around given
 * sequences, with the old tree if asked.
 */
#include "tools/RowSet.h"

#include "common/HostObjects.h"

#include <algorithm>

namespace Alnconv {

std::vector<std::string> sequenceNames(const Vorn::Alignment& alignment) {
    std::vector<std::string> names;
    for (unsigned i = 0; i < alignment.getDimension(); ++i) {
        boost::shared_ptr<Vorn::Sequence> sequence = alignment.getSequence(i);
        // A missing sequence yields an empty name, so that name i stays with sequence i.
        names.push_back(sequence ? sequence->getName() : std::string());
    }
    return names;
}

bool takeRows(const Vorn::AlignModel& model, RowSet& rows) {
    boost::shared_ptr<Vorn::Alignment> alignment = model.getAlignment();
    if (!alignment)
        return false;
    rows.rows.clear();
    unsigned dimension = 0;
    if (!Zent::takeAlignedRows(*alignment, rows.rows, dimension))
        return false;
    rows.names = sequenceNames(*alignment);
    // A row without a sequence, or a sequence without a row, has nothing to be written with.
    const std::size_t count = std::min(rows.names.size(), rows.rows.size());
    // With 5 names and 4 rows both lists end at 4, so one index serves both.
    rows.names.resize(count);
    rows.rows.resize(count);
    return true;
}

HostRows hostRows(const Vorn::Alignment& alignment) {
    HostRows rows;
    // Missing sequences are skipped, so later positions shift from the alignment's. The pointers
    // taken here hold no share in the sequences, which must be kept alive elsewhere.
    for (unsigned i = 0; i < alignment.getDimension(); ++i)
        if (boost::shared_ptr<Vorn::Sequence> sequence = alignment.getSequence(i))
            rows.sequences.push_back(sequence.get());
    rows.length = alignment.getLength();
    return rows;
}

boost::shared_ptr<Vorn::Alignment>
rebuiltAlignment(const Vorn::Alignment& alignment,
                 const std::vector<boost::shared_ptr<Vorn::Sequence>>& sequences, bool keepTree) {
    boost::shared_ptr<Vorn::Alignment> rebuilt =
        Vorn::Alignment::create(alignment.getSequenceClass(), 0);
    for (const boost::shared_ptr<Vorn::Sequence>& sequence : sequences)
        rebuilt->appendSequence(sequence, true);
    boost::shared_ptr<Vorn::PhyData> from = alignment.getPhyData();
    boost::shared_ptr<Vorn::PhyData> to = rebuilt->getPhyData();
    if (keepTree && from && to && from->isSet()) {
        to->setTreeString(from->getTreeString());
        to->setNewickTreeString(from->getNewickTreeString());
        // Copied as they stand, not renumbered for the sequences passed in.
        std::vector<std::int32_t> indices = from->getSelSeqInd();
        to->setSelSeqInd(indices);
    }
    return rebuilt;
}

// A null alignment counts as having no tree; either tree string is enough.
bool hasTree(const Vorn::Alignment* alignment) {
    boost::shared_ptr<Vorn::PhyData> data = alignment ? alignment->getPhyData() : nullptr;
    return data && (!data->getTreeString().empty() || !data->getNewickTreeString().empty());
}

} // namespace Alnconv
