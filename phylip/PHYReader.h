#ifndef ZENT_PHYLIP_PHYREADER_H
#define ZENT_PHYLIP_PHYREADER_H

#include "io/InputFile.h"
#include "io/LineReader.h"
#include "phylip/SequenceTable.h"

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <cstdint>
#include <string>

namespace Zent {

namespace Phylip {
class ReadSequences;
class TreeInput;
} // namespace Phylip

// Reads a PHYLIP alignment into an AlignModel: an optional Newick tree ahead of the header,
// the header "count length", then the sequence data, tried as sequential first (silently) and
// as interleaved after that. The sequence type follows from the residue letters. The model
// gets the new alignment only when everything was read.
class PHYReader : public FileVisitor<Vorn::AlignModel> {
public:
    using FileVisitor::FileVisitor;

    void visit(Vorn::AlignModel& model) override;

private:
    bool parse(InputFile& in, Vorn::AlignModel& model);
    bool readTreeAndHeader(LineReader& lines, Phylip::TreeInput& tree, std::int32_t& sequenceCount,
                           std::int32_t& sequenceLength);
    bool readHeader(LineReader& lines, std::int32_t& sequenceCount, std::int32_t& sequenceLength);
    bool readData(InputFile& in, LineReader& lines, std::int32_t sequenceCount,
                  std::int32_t sequenceLength, Phylip::ReadSequences& sequences);
    // The line where the read stopped, the first message of the failure's chain.
    void reportPosition(std::size_t line);
    void reportDataFailure(Phylip::DataStatus status);
};

} // namespace Zent

#endif
