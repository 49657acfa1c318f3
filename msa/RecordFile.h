#ifndef ZENT_MSA_RECORDFILE_H
#define ZENT_MSA_RECORDFILE_H

#include "io/InputFile.h"

namespace Zent {

// True when the file begins with the magic "MMSA"; leaves the file just after the bytes read.
bool checkHeader(InputFile& file);

} // namespace Zent

#endif
