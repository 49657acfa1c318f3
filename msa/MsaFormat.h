#ifndef ZENT_MSA_MSAFORMAT_H
#define ZENT_MSA_MSAFORMAT_H

#include "common/Recogniser.h"
#include "msa/MMSAReader.h"

namespace Zent::Msa {

// The file's first four bytes are "MMSA".
bool isMsaFile(const char* path);

// Read only.
inline constexpr FormatInfo info{"MSA", "MSA Alignment File Format", {"msa", isMsaFile}};
using Format = SourceFormat<info, MMSAReader, void>;

} // namespace Zent::Msa

#endif
