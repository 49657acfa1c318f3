#ifndef ALNCONV_BYTES16_H
#define ALNCONV_BYTES16_H

// The converter's scans over whole rows take their sixteen bytes at a time as the library's do.

#include "common/Bytes16.h"

namespace Alnconv {

using Zent::anySet;
using Zent::Bytes16;
using Zent::load16;

} // namespace Alnconv

#endif
