#include "nexus/TaxaBlock.h"

#include "nexus/Scanner.h"

namespace Zent {
namespace Nexus {

TaxaBlockReader::TaxaBlockReader(Failures& failures, Dimensions& counts)
    : BlockReader(failures, "Unexpected EOF while reading TAXA block"), counts(counts) {}

// Every command but DIMENSIONS, TAXLABELS included, is read and ignored.
bool TaxaBlockReader::readCommand(Lines& in, std::string& line) {
    toUpper(line);
    if (!contains(line, "DIMENSIONS") || isTitleOrLink(line))
        return true;
    completeCommand(in, line);
    if (!parseDimensions(line, DimensionsBlock::Taxa, counts, failures)) {
        failures.report("Failed to parse DIMENSIONS line for TAXA block");
        return false;
    }
    return true;
}

} // namespace Nexus
} // namespace Zent
