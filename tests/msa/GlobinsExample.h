#ifndef ZENT_TESTS_MSA_GLOBINSEXAMPLE_H
#define ZENT_TESTS_MSA_GLOBINSEXAMPLE_H

#include "support/MsaFileWriter.h"

#include <string>
#include <vector>

namespace ZentTest {

// The bundled examples/globins.msa: five made-up protein sequences of 96 columns, as
// written by MakeGlobinsExample.
struct GlobinsExample {
    std::vector<std::string> names;
    std::vector<std::string> rows;

    MsaFileWriter file() const { return MsaFileWriter::alignment(names, rows); }
};

const GlobinsExample& globinsExample();

} // namespace ZentTest

#endif
