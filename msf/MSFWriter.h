#ifndef ZENT_MSF_MSFWRITER_H
#define ZENT_MSF_MSFWRITER_H

#include "VornCommon/OpContext.h"
#include "VornCommon/Visitor.h"
#include "VornModel/Model.h"

namespace Zent {

// Placeholder until the format lands: every visit fails without a message.
class MSFWriter : public Common::VisitorBase, public Common::Visitor<Vorn::AlignModel> {
public:
    MSFWriter(const char* path, cmn::OpContext* context) : path(path), context(context) {}

    void visit(Vorn::AlignModel&) override { failed = true; }

    const char* path;
    cmn::OpContext* context;
    bool failed = false;
};

} // namespace Zent

#endif
