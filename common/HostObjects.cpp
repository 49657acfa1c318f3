/*
 * Makes empty host sequences and fetches aligned rows from a host alignment, so that callers can
 * work on plain character rows. takeRowsToWrite gets the model's alignment, passes it through
 * takeAlignedRows and sorts the outcome into rows, nothing to write, or failure.
 */
#include "common/HostObjects.h"

namespace Zent {

boost::shared_ptr<Vorn::Sequence> createSequence(bool nucleic, bool rna) {
    if (!nucleic)
        return Vorn::AASequence::create();
    boost::shared_ptr<Vorn::NASequence> sequence =
        Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
    sequence->setRNA(rna, true);
    return sequence;
}

bool takeAlignedRows(Vorn::Alignment& alignment, Rows& rows, unsigned& dimension) {
    alignment.sync();
    dimension = alignment.getDimension();
    return alignment.align(rows, false);
}

RowsTaken takeRowsToWrite(const Vorn::AlignModel& model,
                          boost::shared_ptr<Vorn::Alignment>& alignment, Rows& rows,
                          unsigned& dimension) {
    alignment = model.getAlignment();
    if (!alignment)
        return RowsTaken::None;
    if (!takeAlignedRows(*alignment, rows, dimension))
        return RowsTaken::AlignFailed;
    // The order of the tests matters: rows[0] may be read only once rows is known to hold a row.
    bool empty = rows.empty() || dimension == 0 || rows[0].empty();
    return empty ? RowsTaken::None : RowsTaken::Some;
}

} // namespace Zent
