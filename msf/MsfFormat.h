#ifndef ZENT_MSF_MSFFORMAT_H
#define ZENT_MSF_MSFFORMAT_H

#include "common/Recogniser.h"
#include "msf/MSFReader.h"
#include "msf/MSFWriter.h"

namespace Zent::Msf {

// What the MSF source is made of: the extension alone tells its files.
struct Format {
    static constexpr const char* id = "MSF";
    static constexpr const char* description = "MSF Alignment File Format";
    static constexpr Recogniser recogniser{"msf", nullptr};
    using Reader = MSFReader;
    using Writer = MSFWriter;
};

} // namespace Zent::Msf

#endif
