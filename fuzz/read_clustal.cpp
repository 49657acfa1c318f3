// The Clustal reader through ClustalModelSource::retrieve.
#include "fuzz/support/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZentFuzz::fuzzRead(ZentFuzz::formatNamed("clustal"), data, size);
    return 0;
}
