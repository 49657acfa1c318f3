// The native tagged alignment reader, through MMSAModelSource::retrieve.
#include "fuzz/support/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZentFuzz::fuzzRead(ZentFuzz::formatNamed("msa"), data, size);
    return 0;
}
