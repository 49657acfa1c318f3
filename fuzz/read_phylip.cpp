// The PHYLIP reader, tree input included, through PHYModelSource::retrieve.
#include "fuzz/support/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZentFuzz::fuzzRead(ZentFuzz::formatNamed("phy"), data, size);
    return 0;
}
