#ifndef ZENT_TESTS_READCONTRACT_H
#define ZENT_TESTS_READCONTRACT_H

// What every reader promises for any input whatsoever, as a check that the fuzz targets and
// the regression tests share:
// - no exception leaves retrieve;
// - a failed read leaves the model as it was and sends at least one message, the last one
//   ending with the path;
// - a successful read sends nothing and installs an alignment whose sequences all have the
//   alignment's length and the alignment's kind, and whose tree selects only its sequences;
// - the same file read without a context gives the same result and the same alignment;
// - the content tests of handles agree with the readers' own header checks.

#include "common/FormatDescriptor.h"

#include "VornModel/ModelSource.h"

#include <memory>
#include <string>
#include <vector>

namespace ZentTest {

// A format of the library, as the list of descriptors gives it.
using Format = const Zent::FormatDescriptor*;

// The library's formats (the list's formats whose readers libzentformats holds), in order.
const std::vector<Format>& allFormats();
// The library's format of this --from name ("msa", "msf", "nex", "phy"); null when none.
Format formatNamed(const std::string& name);
// The format's file extension without the dot: "msa", "msf", "nex", "phy".
const char* extensionOf(Format format);
// A new model source of the format.
std::unique_ptr<Vorn::ModelSource> sourceFor(Format format);

// Reads the file at path through the format's model source and returns every way the read
// broke the contract, one per line; empty when the contract held.
std::string checkRead(Format format, const std::string& path);

// Asks each source's handles and getType about path, a file holding bytes whose extension
// none of the sources claims, and compares the answers with the content rules.
std::string checkContentTests(const std::string& path, const std::string& bytes);

} // namespace ZentTest

#endif
