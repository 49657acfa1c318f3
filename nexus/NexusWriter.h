#ifndef ZENT_NEXUS_NEXUSWRITER_H
#define ZENT_NEXUS_NEXUSWRITER_H

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Zent {

// The name of a sequence as the MATRIX writes it: apostrophes removed; quoted when the name
// holds '_' or other NEXUS punctuation, else blanks written as '_'; ';', '[', ']' and line
// breaking white space written as '_'; an empty name as "unnamed".
std::string formatName(const std::string& name);

// Keeps the written names of one matrix apart: a name written before gets ".1", ".2", ...
// (inside the quotes of a quoted name), skipping any name already written.
class WrittenNames {
public:
    std::string claim(std::string written);

private:
    std::unordered_set<std::string> taken;
    std::unordered_map<std::string, unsigned> nextSuffix;
};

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

} // namespace Zent

#endif
