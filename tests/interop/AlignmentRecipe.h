#ifndef ZENT_TESTS_INTEROP_ALIGNMENTRECIPE_H
#define ZENT_TESTS_INTEROP_ALIGNMENTRECIPE_H

#include "VornSeq/Alignment.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ZentInterop {

// Builds a host alignment from the plain text the test drivers write: one "key<TAB>value"
// line each, values with "\\", "\n", "\r" and "\t" escaped.
//   kind    DNA | RNA | PROTEIN       (before the first sequence; DNA when absent)
//   tree    the phylogeny data's tree string
//   newick  the phylogeny data's Newick tree string
//   nophydata                         (the alignment carries no phylogeny data)
//   seq     name<TAB>residues         (one line per sequence, in order)
// Throws std::runtime_error with the line number on anything else.
boost::shared_ptr<Vorn::Alignment> readAlignmentRecipe(const std::string& path);

std::string unescape(const std::string& text);

} // namespace ZentInterop

#endif
