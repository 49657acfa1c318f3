#ifndef ZENT_PHYLIP_PHYLIPFORMAT_H
#define ZENT_PHYLIP_PHYLIPFORMAT_H

#include "common/Recogniser.h"
#include "phylip/PHYReader.h"
#include "phylip/PHYWriter.h"

namespace Zent::Phylip {

// The extension alone tells its files.
inline constexpr FormatInfo info{"PHY", "PHYLIP Alignment File Format", {"phy", nullptr}};
using Format = SourceFormat<info, PHYReader, PHYWriter>;

} // namespace Zent::Phylip

#endif
