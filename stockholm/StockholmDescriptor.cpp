/*
 * Describes Stockholm to the converter, starting from the descriptor of the library's own format
 * and adding name rules, a tree test and a source. The wrap option reaches a save in two steps.
 * First makeSource creates a ConverterSource, then takeOptions sets its wrapped flag, which save
 * reads to choose between one block and blocks of 60 columns.
 */
#include "common/TreeText.h"
#include "common/WrittenNames.h"
#include "stockholm/StockholmSource.h"

namespace Zent::Formats {

namespace {

// The cast is unchecked: the source has to be a ConverterSource, as this descriptor's makeSource
// creates.
void takeOptions(Vorn::ModelSource& source, const FormatOptions& options) {
    static_cast<Stockholm::ConverterSource&>(source).wrapped = options.wrapStockholm;
}

std::string keptName(const std::string& name, const FormatOptions&) {
    return stockholmWrittenName(name);
}

const char* whyChanged(bool, const FormatOptions&) {
    return "Stockholm names hold no blanks and begin with neither '#' nor \"//\"";
}

// The writer writes every tree the model holds.
bool carriesTree(const Vorn::Alignment& alignment, const Vorn::PhyData& data) {
    return !storedTrees(alignment, data).trees.empty();
}

} // namespace

FormatDescriptor stockholm() {
    FormatDescriptor descriptor = libraryDescriptor<Stockholm::Format>(
        "stockholm", "Stockholm", "Stockholm (.sto, .stk, .sth); the first alignment read");
    // esl-reformat's pfam is the one-block layout.
    descriptor.aliases = {"sto", "stk", "pfam"};
    descriptor.extensions = {"sto", "stk", "sth"};
    descriptor.extensionMatch = ExtensionMatch::Whole;
    descriptor.contentSign = "# STOCKHOLM";
    descriptor.names = {keptName, nullptr, nullptr, whyChanged};
    descriptor.residues = ResidueSet::Blocks;
    descriptor.carriesTree = carriesTree;
    descriptor.makeSource = newSource<Stockholm::ConverterSource>;
    descriptor.takeOptions = takeOptions;
    return descriptor;
}

} // namespace Zent::Formats
