/*
 * Describes Clustal to the code that chooses among formats: clustal() takes the descriptor built
 * from Clustal::Format and sets its aliases, extensions, name rules and residue set. The name
 * rules are passed as pointers to the local helpers, which ignore the options they are given.
 */
#include "clustal/ClustalFormat.h"
#include "common/SourceBody.h"
#include "common/WrittenNames.h"

namespace Zent::Formats {

namespace {

std::string keptName(const std::string& name, const FormatOptions&) {
    return clustalWrittenName(name);
}

std::size_t nameWidth(const FormatOptions&) {
    return clustalNameWidth;
}

// A cut is reported ahead of blanks when a name had both.
const char* whyChanged(bool cut, const FormatOptions&) {
    return cut ? "Clustal names keep 128 characters" : "Clustal names hold no blanks";
}

} // namespace

FormatDescriptor clustal() {
    FormatDescriptor descriptor =
        libraryDescriptor<Clustal::Format>("clustal", "Clustal", "Clustal (.aln, .clw, .clustal)");
    descriptor.aliases = {"aln", "clustalw"};
    descriptor.extensions = {"aln", "clw", "clustal"};
    descriptor.extensionMatch = ExtensionMatch::Whole;
    descriptor.contentSign = "a first line beginning CLUSTAL or another aligner's name and version";
    descriptor.names = {keptName, nullptr, nameWidth, whyChanged};
    descriptor.residues = ResidueSet::Blocks;
    return descriptor;
}

} // namespace Zent::Formats
