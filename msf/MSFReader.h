#ifndef ZENT_MSF_MSFREADER_H
#define ZENT_MSF_MSFREADER_H

#include "common/FileVisitor.h"

#include "VornCommon/Glob.h"
#include "VornModel/Model.h"

namespace Zent::Msf {

// Fills an alignment or sequence model with the sequences of an MSF file whose names match
// a glob pattern. The sequence-archive library parses the file; the kept sequences go to the
// model once the archive has handed out the last one. Errors of the archive pass on as its
// exceptions, which the exported source turns into the read's failure.
class MSFReader : public FileVisitor<Vorn::AlignModel, Vorn::SeqModel> {
public:
    // A null pattern selects every sequence.
    MSFReader(const char* path, cmn::OpContext* context, const char* pattern);
    ~MSFReader() override;

    void visit(Vorn::AlignModel& model) override;
    void visit(Vorn::SeqModel& model) override;

    cmn::Glob glob;

private:
    void readInto(Vorn::Model& model);
};

} // namespace Zent::Msf

#endif
