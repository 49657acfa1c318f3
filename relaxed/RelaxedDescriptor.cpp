#include "common/FormatDescriptor.h"
#include "common/WrittenNames.h"
#include "relaxed/RelaxedPhylip.h"

namespace Zent::Formats {

namespace {

// RAxML refuses Newick's punctuation in a name, PhyML some of it.
std::string keptName(const std::string& name, const FormatOptions& options) {
    return relaxedPhylipWrittenName(options.treePrograms ? withEvery(name, isNewickPunctuation, '_')
                                                         : name);
}

const char* whyChanged(bool, const FormatOptions& options) {
    return options.treePrograms
               ? "tree programs read relaxed PHYLIP names without ( ) [ ] : ; , ' #"
               : "relaxed PHYLIP names hold no blanks or NUL bytes";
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
