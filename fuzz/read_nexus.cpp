// The NEXUS document reader, through NexusModelSource::retrieve.
#include "fuzz/support/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZentFuzz::fuzzRead(ZentFuzz::formatNamed("nex"), data, size);
    return 0;
}
