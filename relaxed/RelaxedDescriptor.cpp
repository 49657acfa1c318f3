#include "common/FormatDescriptor.h"
#include "common/WrittenNames.h"
#include "relaxed/RelaxedPhylip.h"

namespace Zent::Formats {

namespace {

std::string keptName(const std::string& name, const FormatOptions&) {
    return relaxedPhylipWrittenName(name);
}

const char* whyChanged(bool, const FormatOptions&) {
    return "relaxed PHYLIP names hold no blanks or NUL bytes";
}

} // namespace

// Its files look like PHYLIP's: it is chosen by name only, and its files go under .phy, the
// name the converter reads them back by.
FormatDescriptor relaxed() {
    FormatDescriptor descriptor("phylip-relaxed", "relaxed PHYLIP",
                                "PHYLIP with names of any length (only by --from and --to)");
    descriptor.writtenExtension = "phy";
    descriptor.names.kept = keptName;
    descriptor.names.why = whyChanged;
    descriptor.library = false;
    descriptor.makeSource = newSource<Alnconv::RelaxedPhylipSource>;
    return descriptor;
}

} // namespace Zent::Formats
