#ifndef ZENT_NEXUS_NEXUSREADER_H
#define ZENT_NEXUS_NEXUSREADER_H

#include "nexus/Commands.h"
#include "nexus/DataBlock.h"
#include "nexus/Failures.h"
#include "nexus/Scanner.h"
#include "nexus/SetsBlock.h"
#include "nexus/TaxaBlock.h"
#include "nexus/TreesBlock.h"

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <string>

namespace Zent {
namespace Nexus {

// Reads a NEXUS document into an AlignModel. It hands each BEGIN line to the reader of that
// block (TAXA, DATA or CHARACTERS, TREES, and the blocks of character sets when asked for
// them) and skips blocks of other kinds; the block
// readers keep what they read over the whole document, and only the DIMENSIONS counts are
// shared between them. The model gets the new alignment only when the whole file was read.
class NexusReader : public FileVisitor<Vorn::AlignModel> {
public:
    NexusReader(const char* path, cmn::OpContext* context);

    void visit(Vorn::AlignModel& model) override;

    // The host's model has no place for character sets: a caller that wants them gives the
    // record they go to, filled only when the whole file was read. Without one, the blocks
    // of sets are skipped like any other.
    void keepSetsIn(CharacterSets* record) { setsRecord = record; }

    // What the document read so far gave.
    const Dimensions& dimensions() const { return counts; }
    const DataBlockReader& data() const { return dataBlock; }
    const TreesBlockReader& trees() const { return treesBlock; }

private:
    void readFile(Vorn::AlignModel& model);
    bool readDocument(Lines& in, Vorn::AlignModel& model);
    // Input without a size that ended at its limit (blank lines before the header among it):
    // said ahead of the reader's own failure.
    void reportIfPastLimit(const InputFile& in);
    bool readBlock(Lines& in, const std::string& beginLine);
    boost::shared_ptr<Vorn::Alignment> buildAlignment();

    Failures failures;
    Dimensions counts;
    TaxaBlockReader taxaBlock;
    DataBlockReader dataBlock;
    TreesBlockReader treesBlock;
    // The sets never fail the document: what their blocks report goes nowhere.
    Failures setsFailures{nullptr};
    SetsBlockReader setsBlock;
    CharacterSets* setsRecord = nullptr;
};

} // namespace Nexus
} // namespace Zent

#endif
