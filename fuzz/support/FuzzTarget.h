#ifndef ZENT_FUZZ_FUZZTARGET_H
#define ZENT_FUZZ_FUZZTARGET_H

// What every fuzz target does with its input: write it to a file, since the readers take a
// path, and stop the run when a check finds a broken promise.

#include "support/ReadContract.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZentFuzz {

using ZentTest::Format;
using ZentTest::formatNamed;

// Writes the input to the file name in a directory of this process's own, made on first use
// and removed at exit, and returns the file's path.
std::string scratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Prints the findings and aborts when there are any, so that libFuzzer keeps the input.
void enforce(const std::string& findings);

// One input of a reader's target: written to "input." and the format's extension, then read
// through the format's source under the readers' contract.
void fuzzRead(Format format, const std::uint8_t* data, std::size_t size);

} // namespace ZentFuzz

#endif
