#ifndef ZENT_NEXUS_NEXUSFORMAT_H
#define ZENT_NEXUS_NEXUSFORMAT_H

#include "common/Recogniser.h"
#include "nexus/NexusReader.h"
#include "nexus/NexusWriter.h"

namespace Zent::Nexus {

// The file's first whitespace-delimited word, upper-cased, is "#NEXUS".
bool isNexusFile(const char* path);

inline constexpr FormatInfo info{"NEX", "NEXUS Alignment File Format", {"nex", isNexusFile}};
using Format = SourceFormat<info, NexusReader, NexusWriter>;

} // namespace Zent::Nexus

#endif
