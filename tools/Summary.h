#ifndef ALNCONV_SUMMARY_H
#define ALNCONV_SUMMARY_H

#include "tools/Formats.h"

#include "VornModel/Model.h"

#include <string>

namespace Alnconv {

// A few lines about what was read: format, sequence type, number of sequences, alignment
// length, whether tree data came with it, and the first names.
std::string summaryOf(const char* input, const Format& format, const Vorn::AlignModel& model);

} // namespace Alnconv

#endif
