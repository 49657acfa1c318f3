#ifndef ZENT_MSF_MSFREADER_H
#define ZENT_MSF_MSFREADER_H

#include "VornCommon/OpContext.h"
#include "VornCommon/Visitor.h"
#include "VornModel/Model.h"

namespace Zent {

// Placeholder until the format lands: every visit fails without a message.
class MSFReader : public Common::VisitorBase,
                  public Common::Visitor<Vorn::AlignModel>,
                  public Common::Visitor<Vorn::SeqModel> {
public:
    MSFReader(const char* path, cmn::OpContext* context, const char* /*pattern*/)
        : path(path), context(context) {}

    void visit(Vorn::AlignModel&) override { failed = true; }
    void visit(Vorn::SeqModel&) override { failed = true; }

    const char* path;
    cmn::OpContext* context;
    bool failed = false;
};

} // namespace Zent

#endif
