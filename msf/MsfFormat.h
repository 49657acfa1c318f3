#ifndef ZENT_MSF_MSFFORMAT_H
#define ZENT_MSF_MSFFORMAT_H

#include "common/Recogniser.h"
#include "msf/MSFReader.h"
#include "msf/MSFWriter.h"

namespace Zent::Msf {

// The extension alone tells its files.
inline constexpr FormatInfo info{"MSF", "MSF Alignment File Format", {"msf", nullptr}};
using Format = SourceFormat<info, MSFReader, MSFWriter>;

} // namespace Zent::Msf

#endif
