#ifndef ALNCONV_CONTENTFORMAT_H
#define ALNCONV_CONTENTFORMAT_H

#include <string_view>

namespace Alnconv {

// The format a file's first bytes show, for an input whose name does not tell it: the first
// format whose header test holds (the native magic, "#NEXUS", '>'), else the first whose
// shape test does (MSF: a line holding "MSF:" with a line beginning "//" after it; PHYLIP: a
// first line of two integers, or a first line opening a tree with such a line after it). The
// file's first MiB is looked at, and its first 64 MiB when that shows no format. Returns the
// format's name for --from, or an empty view when none holds.
std::string_view contentFormatOf(const char* path);

} // namespace Alnconv

#endif
