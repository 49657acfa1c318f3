#ifndef ZENT_CLUSTAL_CLUSTALWRITER_H
#define ZENT_CLUSTAL_CLUSTALWRITER_H

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <string>
#include <vector>

namespace Zent::Clustal {

// Writes a model's alignment as Clustal: the header line, then blocks of 60 columns, each
// row behind its name padded to one width, the block's conservation line under its rows and a
// blank line after it. Duplicate written names are renamed, in the host model too.
class ClustalWriter : public FileVisitor<Vorn::AlignModel> {
public:
    using FileVisitor::FileVisitor;

    void visit(Vorn::AlignModel& model) override;

    // The marks under columns [start, start + count) of the rows: '*' where every row holds
    // the same residue, and for protein ':' where they all fall in one of the strong groups,
    // '.' in one of the weak ones; a blank under a column with a gap.
    static std::string conservation(const std::vector<std::vector<char>>& rows, std::size_t start,
                                    std::size_t count, bool protein);
};

} // namespace Zent::Clustal

#endif
