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

    // Rows written in place of the alignment's own, as PHYWriter::writeRowsOf takes them.
    void writeRowsOf(const RowSource* rows) { givenRows = rows; }

    void visit(Vorn::AlignModel& model) override;

    // The marks under columns [start, start + count) of the rows: '*' where every row holds
    // the same residue, and for protein ':' where they all fall in one of the strong groups,
    // '.' in one of the weak ones; a blank under a column with a gap.
    static std::string conservation(const RowSource& rows, std::size_t start, std::size_t count,
                                    bool protein);
    static std::string conservation(const Rows& rows, std::size_t start, std::size_t count,
                                    bool protein) {
        return conservation(AlignedRows(rows), start, count, protein);
    }

private:
    void write(const Vorn::Alignment& alignment, const RowSource& rows);

    const RowSource* givenRows = nullptr;
};

} // namespace Zent::Clustal

#endif
