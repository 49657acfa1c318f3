#include "tools/SequenceRows.h"

namespace Alnconv {

SequenceRows::SequenceRows(const Vorn::Alignment& alignment) : columns(alignment.getLength()) {
    const unsigned dimension = alignment.getDimension();
    rows.reserve(dimension);
    for (unsigned i = 0; i < dimension; ++i) {
        // The alignment keeps its sequences, and with them the residues pointed at.
        const boost::shared_ptr<Vorn::Sequence> sequence = alignment.getSequence(i);
        if (!sequence || sequence->getData().size() != columns) {
            rows.clear();
            return;
        }
        rows.push_back(sequence->getData().data());
    }
}

} // namespace Alnconv
