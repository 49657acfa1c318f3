#ifndef ZENT_PHYLIP_PHYWRITER_H
#define ZENT_PHYLIP_PHYWRITER_H

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <string>
#include <vector>

namespace Zent {

// Writes an AlignModel's alignment as sequential PHYLIP: the Newick tree and its translation
// table when the alignment has a tree with branch lengths, the header "count length", then
// each row on one line behind a 10-character name field, names kept unique within it.
class PHYWriter : public FileVisitor<Vorn::AlignModel> {
public:
    using FileVisitor::FileVisitor;

    // Rows written in place of the alignment's own, one per sequence, whose sequences then
    // give only their names and the tree: how a caller inside the project writes rows it
    // holds without copying them into host sequences first.
    void writeRowsOf(const RowSource* rows) { givenRows = rows; }

    void visit(Vorn::AlignModel& model) override;

private:
    void write(const Vorn::Alignment& alignment, const RowSource& rows, unsigned sequenceCount);

    const RowSource* givenRows = nullptr;
};

} // namespace Zent

#endif
