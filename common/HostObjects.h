#ifndef ZENT_COMMON_HOSTOBJECTS_H
#define ZENT_COMMON_HOSTOBJECTS_H

// The host calls every reader and every writer makes in the same way.

#include "VornModel/Model.h"
#include "VornSeq/Alignment.h"
#include "VornSeq/Sequence.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Zent {

using Rows = std::vector<std::vector<char>>;

// A new, empty host sequence: amino acid, or nucleic acid flagged RNA or DNA.
boost::shared_ptr<Vorn::Sequence> createSequence(bool nucleic, bool rna);

// Brings the alignment up to date and takes its dimension and one aligned row per sequence;
// false when the host cannot align.
bool takeAlignedRows(Vorn::Alignment& alignment, Rows& rows, unsigned& dimension);

enum class RowsTaken { Some, None, AlignFailed };
// The alignment and rows an MSF or NEXUS file is written from. None, which is no failure,
// for a model without an alignment and for an alignment without sequences or columns.
RowsTaken takeRowsToWrite(const Vorn::AlignModel& model,
                          boost::shared_ptr<Vorn::Alignment>& alignment, Rows& rows,
                          unsigned& dimension);

} // namespace Zent

#endif
