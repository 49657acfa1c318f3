#ifndef ZENT_STOCKHOLM_STOCKHOLMREADER_H
#define ZENT_STOCKHOLM_STOCKHOLMREADER_H

#include "common/BlockRowsReader.h"
#include "io/InputFile.h"
#include "io/LineReader.h"
#include "stockholm/StockholmTrees.h"

#include "VornModel/Model.h"

namespace Zent::Stockholm {

// Reads the first alignment of a Stockholm file into an AlignModel: the "# STOCKHOLM" header,
// "name residues" lines in one block or many, up to the "//" that ends it. The first tree of
// the "#=GF NH" lines becomes the alignment's tree (TreeLines); the other markup lines (#=GF,
// #=GS, #=GR, #=GC) and other '#' lines are read past: the host model has no place for them.
// Lower-case residues stay as they are. A file holding further alignments is read for its
// first; the read succeeds and leaves one message in the context, without failing it, that
// says how many it did not read. The model gets the new alignment only when everything was
// read.
class StockholmReader : public BlockRowsReader {
public:
    StockholmReader(const char* path, cmn::OpContext* context);

    // The header line that begins every alignment of a file.
    static bool isHeader(std::string_view line);

private:
    bool parse(InputFile& in, LineReader& lines, Vorn::AlignModel& model) override;
    bool readAlignment(InputFile& in, LineReader& lines);
    void noteAlignmentsLeft(LineReader& lines);

    TreeLines trees;
};

} // namespace Zent::Stockholm

#endif
