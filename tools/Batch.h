#ifndef ALNCONV_BATCH_H
#define ALNCONV_BATCH_H

#include "tools/Conversion.h"

#include <cstdio>
#include <vector>

namespace Alnconv {

// Converts each input to outdir/STEM.EXT, STEM its name without folder, compression and
// format extensions, EXT the target's usual extension; two inputs that would make the same
// output are not both converted. A failed input never stops the others. Returns 0 when
// every input converted, else 1.
int convertEach(const std::vector<const char*>& inputs, const char* outdir, const Request& base,
                std::FILE* out, std::FILE* err);

// A summary of each input, a blank line between two; 0 when every input read, else 1.
int summariseEach(const std::vector<const char*>& inputs, const Request& base, std::FILE* out,
                  std::FILE* err);

// The extension a batch gives the target's files.
const char* batchExtension(const Format& target);

} // namespace Alnconv

#endif
