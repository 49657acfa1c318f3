#ifndef ALNCONV_SEQUENCEROWS_H
#define ALNCONV_SEQUENCEROWS_H

#include "common/RowSource.h"

#include "VornSeq/Alignment.h"

#include <cstddef>
#include <vector>

namespace Alnconv {

// The residues the alignment's sequences hold, as the rows a writer takes, without the copy
// the host makes of them when it aligns. Only an alignment whose sequences all hold its whole
// length has such rows: a shorter one would be written padded with gaps.
class SequenceRows : public Zent::RowSource {
public:
    // Empty (count 0) when some sequence is missing or shorter than the alignment.
    explicit SequenceRows(const Vorn::Alignment& alignment);

    std::size_t count() const override { return rows.size(); }
    std::size_t length() const override { return columns; }
    const char* row(std::size_t index) const override { return rows[index]; }

private:
    std::vector<const char*> rows;
    std::size_t columns = 0;
};

} // namespace Alnconv

#endif
