#include "common/SourceBody.h"
#include "msa/MsaFormat.h"

namespace Zent::Formats {

// Names and residues go through as the host holds them: nothing is written in this format.
FormatDescriptor msa() {
    FormatDescriptor descriptor =
        libraryDescriptor<Msa::Format>("msa", "MSA", "native alignment file (.msa), read only");
    descriptor.contentSign = "MMSA";
    return descriptor;
}

} // namespace Zent::Formats
