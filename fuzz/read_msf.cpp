// The MSF reader and the archive library that parses the file for it, through
// MSFModelSource::retrieve.
#include "fuzz/support/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZentFuzz::fuzzRead(ZentFuzz::formatNamed("msf"), data, size);
    return 0;
}
