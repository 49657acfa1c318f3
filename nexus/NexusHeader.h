#ifndef ZENT_NEXUS_NEXUSHEADER_H
#define ZENT_NEXUS_NEXUSHEADER_H

#include "io/InputFile.h"

namespace Zent {

// True when the stream's first whitespace-delimited word, upper-cased, is "#NEXUS". Only
// that word is consumed, and no more of it is read than can decide the answer.
bool checkNexusHeader(InputFile& in);

} // namespace Zent

#endif
