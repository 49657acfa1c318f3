#ifndef ALNCONV_CONVERSION_H
#define ALNCONV_CONVERSION_H

#include "tools/Fitting.h"
#include "tools/Formats.h"

#include <cstdio>

namespace Alnconv {

// One run of the converter, its formats already checked by the command line.
struct Request {
    const char* input = nullptr;
    const char* output = nullptr;  // null: print a summary of the input; "-": standard output
    const Format* from = nullptr;  // null: chosen by the input's name, then by its content
    const Format* to = nullptr;    // the output's format, when there is an output
    const char* pattern = nullptr; // only the sequences whose names match are converted
    FitOptions fit;
};

// Reads the input and writes the output or the summary to out; failures and warnings go to
// err. Returns the exit status: 0 on success, 1 when reading or writing failed.
int run(const Request& request, std::FILE* out, std::FILE* err);

} // namespace Alnconv

#endif
