#ifndef ZENT_CLUSTAL_CLUSTALREADER_H
#define ZENT_CLUSTAL_CLUSTALREADER_H

#include "common/BlockRowsReader.h"
#include "io/InputFile.h"
#include "io/LineReader.h"

#include "VornModel/Model.h"

namespace Zent::Clustal {

// Reads a Clustal alignment into an AlignModel: the header line, then blocks of
// "name residues [count]" lines, each block ended by its conservation line or a blank line.
// Names are the lines' first words, kept whole; the count is not checked. The sequence type
// follows from the residue letters. The model gets the new alignment only when everything was
// read.
class ClustalReader : public BlockRowsReader {
public:
    ClustalReader(const char* path, cmn::OpContext* context);

private:
    bool parse(InputFile& in, LineReader& lines, Vorn::AlignModel& model) override;
    bool readRow(std::string_view line, std::size_t number);
};

} // namespace Zent::Clustal

#endif
