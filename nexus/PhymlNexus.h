#ifndef ZENT_NEXUS_PHYMLNEXUS_H
#define ZENT_NEXUS_PHYMLNEXUS_H

#include "common/TextSource.h"

namespace Alnconv {

// NEXUS as PhyML reads it: a DATA block whose FORMAT names only the data type (PhyML refuses
// MISSING= and GAP=), each row on its name's line (it refuses a row over several lines), and
// no TREES block. The names are written as the library's NEXUS writer writes them. Only
// written: a NEXUS file is read as NEXUS.
class PhymlNexusSource : public TextSource {
public:
    PhymlNexusSource();

    bool parse(std::string_view text, RowSet& rows, std::string& problem,
               std::size_t& line) const override;
    void format(const HostRows& rows, Zent::OutputFile& out) const override;
};

} // namespace Alnconv

#endif
