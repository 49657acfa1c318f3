#include "tools/SequenceRows.h"

namespace Alnconv {

SequenceRows::SequenceRows(const Vorn::Alignment& alignment) : columns(alignment.getLength()) {
    const unsigned dimension = alignment.getDimension();
    rows.reserve(dimension);
    // The alignment keeps its sequences, and with them the residues pointed at; one pointer
    // filled for each saves the host a count for each.
    boost::shared_ptr<Vorn::Sequence> sequence;
    for (unsigned i = 0; i < dimension; ++i) {
        alignment.getSequence(sequence, i);
        if (!sequence || sequence->getData().size() != columns) {
            rows.clear();
            return;
        }
        rows.push_back(sequence->getData().data());
    }
}

} // namespace Alnconv
