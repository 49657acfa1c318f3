// The content tests of handles: the native and NEXUS sources look into a file whose extension
// is not theirs; the MSF and PHYLIP sources never claim it.
#include "fuzz/support/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ZentFuzz::scratchFile("input.dat", data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ZentFuzz::enforce(ZentTest::checkContentTests(path, bytes));
    return 0;
}
