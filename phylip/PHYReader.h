#ifndef ZENT_PHYLIP_PHYREADER_H
#define ZENT_PHYLIP_PHYREADER_H

#include "VornCommon/OpContext.h"
#include "VornCommon/Visitor.h"
#include "VornModel/Model.h"

namespace Zent {

// Placeholder until the format lands: every visit fails without a message.
class PHYReader : public Common::VisitorBase, public Common::Visitor<Vorn::AlignModel> {
public:
    PHYReader(const char* path, cmn::OpContext* context) : path(path), context(context) {}

    void visit(Vorn::AlignModel&) override { failed = true; }

    const char* path;
    cmn::OpContext* context;
    bool failed = false;
};

} // namespace Zent

#endif
