#ifndef ZENT_NEXUS_NEXUSWRITER_H
#define ZENT_NEXUS_NEXUSWRITER_H

#include "common/CharacterSets.h"
#include "common/FileNames.h"
#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <string>
#include <vector>

namespace Zent {

namespace Nexus {

// Writes an AlignModel's alignment as one NEXUS DATA block with a sequential MATRIX, the
// character sets it is given as a SETS block after it, and its stored trees, when it has
// any, as a TREES block last.
class NexusWriter : public FileVisitor<Vorn::AlignModel> {
public:
    using FileVisitor::FileVisitor;

    void visit(Vorn::AlignModel& model) override;

    // The sets carried beside the model (see NexusReader::keepSetsIn); none by default.
    void writeSets(const CharacterSets* record) { sets = record; }

    // Rows written in place of the alignment's own, as PHYWriter::writeRowsOf takes them.
    void writeRowsOf(const RowSource* rows) { givenRows = rows; }

private:
    void writeDocument(OutputFile& out, const Vorn::Alignment& alignment, unsigned dimension,
                       const RowSource& rows, const char* dataType);
    static std::string treesBlock(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData,
                                  const FileNames& names);

    const CharacterSets* sets = nullptr;
    const RowSource* givenRows = nullptr;
};

} // namespace Nexus
} // namespace Zent

#endif
