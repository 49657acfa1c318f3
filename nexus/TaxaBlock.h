#ifndef ZENT_NEXUS_TAXABLOCK_H
#define ZENT_NEXUS_TAXABLOCK_H

#include "nexus/BlockReader.h"
#include "nexus/Commands.h"

namespace Zent {
namespace Nexus {

// A TAXA block gives the number of taxa to the document's counts; its labels are not used,
// since the sequence names come from the matrix.
class TaxaBlockReader : public BlockReader {
public:
    TaxaBlockReader(Failures& failures, Dimensions& counts);

private:
    bool readCommand(Lines& in, std::string& line) override;

    Dimensions& counts;
};

} // namespace Nexus
} // namespace Zent

#endif
