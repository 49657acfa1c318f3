#include "common/SourceBody.h"
#include "msa/MsaFormat.h"

namespace Zent::Formats {

// Names and residues go through as the host holds them: nothing is written in this format.
FormatDescriptor msa() {
    return libraryDescriptor<Msa::Format>("msa", "MSA", "native alignment file (.msa), read only");
}

} // namespace Zent::Formats
