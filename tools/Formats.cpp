#include "tools/Formats.h"

#include "tools/ContentFormat.h"
#include "tools/Fasta.h"
#include "tools/FormatNames.h"
#include "tools/RelaxedPhylip.h"

#include "frame/ClustalModelSource.h"
#include "frame/MMSAModelSource.h"
#include "frame/MSFModelSource.h"
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"
#include "frame/StockholmModelSource.h"
#include "frame/WrappedStockholmModelSource.h"

#include "common/Recogniser.h"
#include "common/TreeText.h"

#include "VornSeq/PhyData.h"

namespace Alnconv {

namespace {

// The library's own rule: the three characters after the path's last '.' spell the format
// id, without regard to case (so "a.phylip" is PHYLIP too).
bool libraryExtension(const Vorn::ModelSource& source, const char* path) {
    return Zent::matchesExtension(path, source.getSupportedFormats().front().first.c_str());
}

Format libraryFormat(const char* name, const char* title, const char* about,
                     Vorn::ModelSource& source, bool writable, Naming naming) {
    Format format{name,     title,
                  about,    source,
                  writable, 0,
                  nullptr,  [&source](const char* path) {
                      return libraryExtension(source, path); }};
    format.naming = naming;
    return format;
}

Format textFormat(const char* name, const char* title, const char* about, TextSource& source,
                  Naming naming) {
    Format format{name,    title,
                  about,   source,
                  true,    0,
                  nullptr, [&source](const char* path) {
                      return source.matchesExtension(path); }};
    format.naming = naming;
    return format;
}

// What the NEXUS writer writes: the tree text as it was read.
bool nexusCarries(const Vorn::Alignment&, const Vorn::PhyData& data) {
    return !data.getTreeString().empty();
}

// A block format of the library: whole extensions, as its recogniser takes them.
Format blockFormat(const char* name, const char* title, const char* about,
                   Vorn::ModelSource& source, const char* const* extensions, Naming naming) {
    Format format = libraryFormat(name, title, about, source, true, naming);
    format.byExtension = [extensions](const char* path) {
        return Zent::matchesWholeExtension(path, extensions);
    };
    format.residues = ResidueSet::Blocks;
    return format;
}

const char* const clustalExtensions[] = {"aln", "clw", "clustal", nullptr};
const char* const stockholmExtensions[] = {"sto", "stk", "sth", nullptr};

FastaSource& fastaSource() {
    static FastaSource fasta;
    return fasta;
}

std::vector<Format> makeFormats() {
    static Zent::MMSAModelSource msa;
    static Zent::MSFModelSource msf;
    static Zent::NexusModelSource nexus;
    static Zent::PHYModelSource phylip;
    FastaSource& fasta = fastaSource();
    static RelaxedPhylipSource relaxed;
    static Zent::ClustalModelSource clustal;
    static Zent::StockholmModelSource stockholm;
    static Zent::WrappedStockholmModelSource wrappedStockholm;
    std::vector<Format> all;
    all.push_back(libraryFormat("msa", "MSA", "native alignment file (.msa), read only", msa, false,
                                Naming::None));
    all.push_back(libraryFormat("msf", "MSF", "MSF (.msf)", msf, true, Naming::Msf));
    all.push_back(libraryFormat("nex", "NEXUS", "NEXUS (.nex)", nexus, true, Naming::Nexus));
    all.back().residues = ResidueSet::LettersGapsMissing;
    all.back().carriesTree = nexusCarries;
    all.push_back(libraryFormat("phy", "PHYLIP", "PHYLIP, names of at most 10 characters (.phy)",
                                phylip, true, Naming::Phylip));
    all.back().nameLimit = Zent::phylipNameWidth;
    all.back().alternative = "phylip-relaxed";
    all.back().residues = ResidueSet::LettersGapsMissing;
    all.back().carriesTree = Zent::phylipCarriesTree;
    all.push_back(blockFormat("clustal", "Clustal", "Clustal (.aln, .clw, .clustal)", clustal,
                              clustalExtensions, Naming::Clustal));
    all.push_back(blockFormat("stockholm", "Stockholm",
                              "Stockholm, one block (.sto, .stk, .sth); the first alignment read",
                              stockholm, stockholmExtensions, Naming::Stockholm));
    all.push_back(blockFormat("stockholm-wrap", "Stockholm",
                              "Stockholm in blocks of 60 columns (only by --to)", wrappedStockholm,
                              nullptr, Naming::Stockholm));
    all.push_back(textFormat("fasta", "FASTA", "aligned FASTA (.fa, .fasta, .afa, .fas)", fasta,
                             Naming::Fasta));
    all.back().residues = ResidueSet::VisibleButHeader;
    all.push_back(textFormat("phylip-relaxed", "relaxed PHYLIP",
                             "PHYLIP with names of any length (only by --from and --to)", relaxed,
                             Naming::RelaxedPhylip));
    return all;
}

const Format* byExtension(const char* path) {
    for (const Format& format : formats())
        if (format.byExtension(path))
            return &format;
    return nullptr;
}

} // namespace

const std::vector<Format>& formats() {
    static const std::vector<Format> all = makeFormats();
    return all;
}

const Format* formatNamed(std::string_view name) {
    name = canonicalFormatName(name);
    for (const Format& format : formats())
        if (name == format.name)
            return &format;
    return nullptr;
}

const Format* inputFormatOf(const char* name, const char* path) {
    if (const Format* format = byExtension(name))
        return format;
    return formatNamed(contentFormatOf(path));
}

const Format* outputFormatOf(const char* path) {
    return byExtension(path);
}

void keepWholeFastaHeaders(bool whole) {
    fastaSource().keepWholeHeaderLines(whole);
}

std::string formatNames(bool writableOnly) {
    std::vector<const char*> names;
    for (const Format& format : formats())
        if (format.writable || !writableOnly)
            names.push_back(format.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

} // namespace Alnconv
