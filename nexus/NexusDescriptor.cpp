#include "common/SourceBody.h"
#include "common/WrittenNames.h"
#include "nexus/NexusFormat.h"
#include "nexus/PhymlNexus.h"

#include "VornSeq/PhyData.h"

namespace Zent::Formats {

namespace {

bool isUnderscore(char c) {
    return c == '_';
}

std::string unquoted(const std::string& written) {
    bool quoted = written.size() >= 2 && written.front() == '\'' && written.back() == '\'';
    return quoted ? written.substr(1, written.size() - 2) : written;
}

// What MrBayes reads (bare words) unless the names are quoted where NEXUS needs it.
std::string keptName(const std::string& name, const FormatOptions& options) {
    return options.mrbayes ? withEvery(mrbayesWrittenName(name), isUnderscore, ' ')
                           : nexusReadName(nexusWrittenName(name));
}

std::string shownName(const std::string& kept) {
    return unquoted(nexusWrittenName(kept));
}

std::size_t nameWidth(const FormatOptions& options) {
    return options.mrbayes ? mrbayesNameWidth : 0;
}

const char* whyChanged(bool, const FormatOptions& options) {
    return options.mrbayes
               ? "MrBayes names hold letters, digits, '.' and '_'"
               : "NEXUS names hold no apostrophes, ';', '[', ']', NUL bytes or line breaks";
}

// What the writer writes: the tree text as it was read.
bool carriesTree(const Vorn::Alignment&, const Vorn::PhyData& data) {
    return !data.getTreeString().empty();
}

} // namespace

FormatDescriptor nexus() {
    FormatDescriptor descriptor = libraryDescriptor<Nexus::Format>("nex", "NEXUS", "NEXUS (.nex)");
    // seqret's names: nexusnon, paup and paupnon differ only in the layout it writes.
    descriptor.aliases = {"nexus", "nexusnon", "paup", "paupnon"};
    descriptor.contentSign = "#NEXUS";
    descriptor.names = {keptName, shownName, nameWidth, whyChanged};
    descriptor.residues = ResidueSet::LettersGapsMissing;
    descriptor.carriesTree = carriesTree;
    // IQ-TREE refuses lower-case residues ("State specified (n) ... not found in list of valid
    // symbols") and a TRANSLATE table of unquoted names with '_' ("... was found in the
    // TRANSLATE command of the TREES block, but was not found in the TAXA block").
    descriptor.treePrograms.upperCase = true;
    descriptor.treePrograms.inlineTreeLeaves = true;
    descriptor.treePrograms.phymlSource = newSource<Alnconv::PhymlNexusSource>;
    return descriptor;
}

} // namespace Zent::Formats
