#ifndef ZENT_PHYLIP_PHYREADER_H
#define ZENT_PHYLIP_PHYREADER_H

#include "io/InputFile.h"
#include "io/LineReader.h"
#include "phylip/SequenceTable.h"

#include "VornCommon/OpContext.h"
#include "VornCommon/Visitor.h"
#include "VornModel/Model.h"

#include <cstdint>
#include <string>

namespace Zent {

namespace Phylip {
class TreeInput;
}

// Reads a PHYLIP alignment into an AlignModel: an optional Newick tree ahead of the header,
// the header "count length", then the sequence data, tried as sequential first (silently) and
// as interleaved after that. The sequence type follows from the residue letters. The model
// gets the new alignment only when everything was read.
class PHYReader : public Common::VisitorBase, public Common::Visitor<Vorn::AlignModel> {
public:
    PHYReader(const char* path, cmn::OpContext* context);

    void visit(Vorn::AlignModel& model) override;
    // Sends the message to the context, when there is one, and marks the read failed.
    void reportFailure(const std::string& message);

    const char* path;
    cmn::OpContext* context;
    bool failed;

private:
    bool parse(InputFile& in, Vorn::AlignModel& model);
    bool readTreeAndHeader(LineReader& lines, Phylip::TreeInput& tree, std::int32_t& sequenceCount,
                           std::int32_t& sequenceLength);
    bool readHeader(LineReader& lines, std::int32_t& sequenceCount, std::int32_t& sequenceLength);
    bool readData(LineReader& lines, Phylip::SequenceTable& table);
    void reportDataFailure(Phylip::DataStatus status);
    void install(Vorn::AlignModel& model, const Phylip::SequenceTable& table,
                 Phylip::TreeInput& tree);
};

} // namespace Zent

#endif
