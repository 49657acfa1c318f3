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

    void visit(Vorn::AlignModel& model) override;
};

} // namespace Zent

#endif
