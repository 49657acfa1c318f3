#ifndef ZENT_NEXUS_NEXUSFORMAT_H
#define ZENT_NEXUS_NEXUSFORMAT_H

#include "common/Recogniser.h"
#include "nexus/NexusReader.h"
#include "nexus/NexusWriter.h"

namespace Zent::Nexus {

// The file's first whitespace-delimited word, upper-cased, is "#NEXUS".
bool isNexusFile(const char* path);

// What the NEXUS source is made of.
struct Format {
    static constexpr const char* id = "NEX";
    static constexpr const char* description = "NEXUS Alignment File Format";
    static constexpr Recogniser recogniser{"nex", isNexusFile};
    using Reader = NexusReader;
    using Writer = NexusWriter;
};

} // namespace Zent::Nexus

#endif
