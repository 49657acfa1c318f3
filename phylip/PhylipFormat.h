#ifndef ZENT_PHYLIP_PHYLIPFORMAT_H
#define ZENT_PHYLIP_PHYLIPFORMAT_H

#include "common/Recogniser.h"
#include "phylip/PHYReader.h"
#include "phylip/PHYWriter.h"

namespace Zent::Phylip {

// What the PHYLIP source is made of: the extension alone tells its files.
struct Format {
    static constexpr const char* id = "PHY";
    static constexpr const char* description = "PHYLIP Alignment File Format";
    static constexpr Recogniser recogniser{"phy", nullptr};
    using Reader = PHYReader;
    using Writer = PHYWriter;
};

} // namespace Zent::Phylip

#endif
