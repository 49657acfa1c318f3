#include "common/SourceBody.h"
#include "msa/MsaFormat.h"

namespace Zent::Formats {

// Names and residues go through as the host holds them: nothing is written in this format.
const FormatDescriptor& msa() {
    static const FormatDescriptor descriptor =
        libraryDescriptor<Msa::Format>("msa", "MSA", "native alignment file (.msa), read only");
    return descriptor;
}

} // namespace Zent::Formats
