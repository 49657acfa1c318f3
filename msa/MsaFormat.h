#ifndef ZENT_MSA_MSAFORMAT_H
#define ZENT_MSA_MSAFORMAT_H

#include "common/Recogniser.h"
#include "msa/MMSAReader.h"

namespace Zent::Msa {

// The file's first four bytes are "MMSA".
bool isMsaFile(const char* path);

// What the native format's source is made of: read only.
struct Format {
    static constexpr const char* id = "MSA";
    static constexpr const char* description = "MSA Alignment File Format";
    static constexpr Recogniser recogniser{"msa", isMsaFile};
    using Reader = MMSAReader;
    using Writer = void;
};

} // namespace Zent::Msa

#endif
