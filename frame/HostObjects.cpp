/*
 * Creates empty host sequences of the kind asked for, and brings an alignment up to date before
 * taking its dimension and rows.
 */
#include "frame/HostObjects.h"

namespace Zent {

boost::shared_ptr<Vorn::Sequence> createSequence(bool nucleic, bool rna) {
    // For amino acids rna is not looked at.
    if (!nucleic)
        return Vorn::AASequence::create();
    boost::shared_ptr<Vorn::NASequence> sequence =
        Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
    sequence->setRNA(rna, true);
    return sequence;
}

bool takeAlignedRows(Vorn::Alignment& alignment, Rows& rows, unsigned& dimension) {
    alignment.sync();
    // Set before aligning, so the caller's dimension changes even when false is returned.
    dimension = alignment.getDimension();
    return alignment.align(rows, false);
}

} // namespace Zent
