#ifndef ZENT_NEXUS_NEXUSWRITER_H
#define ZENT_NEXUS_NEXUSWRITER_H

#include "common/FileNames.h"
#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <string>
#include <vector>

namespace Zent {

namespace Nexus {

// Writes an AlignModel's alignment as one NEXUS DATA block with a sequential MATRIX, and its
// stored trees, when it has any, as a TREES block after it.
class NexusWriter : public FileVisitor<Vorn::AlignModel> {
public:
    using FileVisitor::FileVisitor;

    void visit(Vorn::AlignModel& model) override;

private:
    void writeDocument(OutputFile& out, const Vorn::Alignment& alignment, unsigned dimension,
                       const std::vector<std::vector<char>>& rows, const char* dataType);
    static std::string treesBlock(const Vorn::Alignment& alignment, const Vorn::PhyData& phyData,
                                  const FileNames& names);
};

} // namespace Nexus
} // namespace Zent

#endif
