#ifndef ZENT_NEXUS_NEXUSWRITER_H
#define ZENT_NEXUS_NEXUSWRITER_H

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <string>
#include <vector>

namespace Zent {

namespace Nexus {

// Writes an AlignModel's alignment as one NEXUS DATA block with a sequential MATRIX, after
// the alignment's stored tree text.
class NexusWriter : public FileVisitor<Vorn::AlignModel> {
public:
    using FileVisitor::FileVisitor;

    void visit(Vorn::AlignModel& model) override;

private:
    void writeDocument(OutputFile& out, const Vorn::Alignment& alignment, unsigned dimension,
                       const std::vector<std::vector<char>>& rows, const char* dataType);
};

} // namespace Nexus
} // namespace Zent

#endif
