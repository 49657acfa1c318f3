#include "tools/FormatNames.h"

#include <cstring>

namespace Alnconv {

namespace {

struct OtherName {
    const char* name;
    const char* format;
};

// PHYLIP names mean the strict layout, as they do for the tools that use them: esl-reformat
// (phylip, phylips), seqret (phylip, phylipnon, phylip3). The NEXUS ones are seqret's
// (nexusnon, paup and paupnon differ only in the layout it writes), and so is pearson for
// FASTA; afa is esl-reformat's aligned FASTA. aln and clustalw are Clustal, sto, stk and
// pfam Stockholm (pfam is the one-block layout).
const OtherName otherNames[] = {
    {"nexus", "nex"},        {"nexusnon", "nex"},  {"paup", "nex"},      {"paupnon", "nex"},
    {"phylip", "phy"},       {"phylips", "phy"},   {"phylipnon", "phy"}, {"phylip3", "phy"},
    {"fa", "fasta"},         {"afa", "fasta"},     {"pearson", "fasta"}, {"aln", "clustal"},
    {"clustalw", "clustal"}, {"sto", "stockholm"}, {"stk", "stockholm"}, {"pfam", "stockholm"},
};

} // namespace

std::string_view canonicalFormatName(std::string_view name) {
    for (const OtherName& other : otherNames)
        if (name == other.name)
            return other.format;
    return name;
}

std::string otherFormatNames(const char* format) {
    std::string text;
    for (const OtherName& other : otherNames)
        if (!format || std::strcmp(format, other.format) == 0)
            text += (text.empty() ? "" : ", ") + std::string(other.name);
    return text;
}

} // namespace Alnconv
