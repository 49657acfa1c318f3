#ifndef ZENT_PHYLIP_PHYWRITER_H
#define ZENT_PHYLIP_PHYWRITER_H

#include "io/OutputFile.h"

#include "VornCommon/OpContext.h"
#include "VornCommon/Visitor.h"
#include "VornModel/Model.h"

#include <string>
#include <vector>

namespace Zent {

// Writes an AlignModel's alignment as sequential PHYLIP: the Newick tree and its translation
// table when the alignment has a tree with branch lengths, the header "count length", then
// each row behind a 10-character name field, 50 residues per line.
class PHYWriter : public Common::VisitorBase, public Common::Visitor<Vorn::AlignModel> {
public:
    PHYWriter(const char* path, cmn::OpContext* context);

    void visit(Vorn::AlignModel& model) override;
    // Sends the message to the context, when there is one, and marks the write failed.
    void reportFailure(const std::string& message);

    const char* path;
    cmn::OpContext* context;
    bool failed;
};

} // namespace Zent

#endif
