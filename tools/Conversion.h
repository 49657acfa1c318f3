#ifndef ALNCONV_CONVERSION_H
#define ALNCONV_CONVERSION_H

#include "common/RowSet.h"
#include "tools/Fitting.h"
#include "tools/Formats.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Alnconv {

// One run of the converter, its formats already checked by the command line.
struct Request {
    const char* input = nullptr;
    const char* output = nullptr;      // null: print a summary of the input; "-": standard output
    const Format* from = nullptr;      // null: chosen by the input's name, then by its content
    const Format* to = nullptr;        // the output's format, when there is an output
    std::vector<std::string> patterns; // only the sequences whose names match one are converted
    FitOptions fit;
    std::optional<ResidueKind> type; // the sequences' type, instead of the one the input shows
    bool quiet = false;              // no warnings and notes, only failures
    bool force = false;              // an existing output of the input's own format is replaced
    bool nameInput = false;          // the converter's own lines name the input (one of many)
    const char* partitions =
        nullptr; // the input's character sets written here, as a partition file
    // The type or model a set of the partition file is written with, by the set's name.
    std::vector<std::pair<std::string, std::string>> partitionTypes;
};

// What becomes of the alignment read once a run is over. A process that ends with the run
// gives its memory back with it: a million sequences freed one by one first would cost a
// tenth of the conversion. What is left stays reachable, so that leak checkers pass it.
enum class AfterRun { FreeAlignment, LeaveAlignmentToExit };

// Reads the input and writes the output or the summary to out; failures and warnings go to
// err. Returns the exit status: 0 on success, 1 when reading or writing failed, 2 when the
// output is an existing file of the input's own format and force is not set.
int run(const Request& request, std::FILE* out, std::FILE* err,
        AfterRun after = AfterRun::FreeAlignment);

} // namespace Alnconv

#endif
