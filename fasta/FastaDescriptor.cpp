/*
 * Fills in the descriptor by which FASTA is offered among the formats. Extensions, header test and
 * source class are those of the FASTA code itself, and the wholeFastaHeader option steers both how
 * names are read and how they are kept.
 */
#include "common/FormatDescriptor.h"
#include "fasta/Fasta.h"

namespace Zent::Formats {

namespace {

// By default "seq 1" becomes "seq_1", as a blank would end the name on reading; with whole headers
// only line ends must go.
std::string keptName(const std::string& name, const FormatOptions& options) {
    return options.wholeFastaHeader ? withEvery(name, isLineEnd, ' ')
                                    : withEvery(name, isWhiteSpace, '_');
}

const char* whyChanged(bool, const FormatOptions&) {
    return "a FASTA name is one word";
}

// The cast is unchecked, so source must be a FastaSource, as makeSource creates.
void takeOptions(Vorn::ModelSource& source, const FormatOptions& options) {
    static_cast<Alnconv::FastaSource&>(source).keepWholeHeaderLines(options.wholeFastaHeader);
}

} // namespace

FormatDescriptor fasta() {
    FormatDescriptor descriptor("fasta", "FASTA", "aligned FASTA (.fa, .fasta, .afa, .fas)",
                                Alnconv::fastaExtensions());
    // seqret's pearson; afa is esl-reformat's aligned FASTA.
    descriptor.aliases = {"fa", "afa", "pearson"};
    descriptor.extensionMatch = ExtensionMatch::Whole;
    descriptor.headerTest = Alnconv::beginsWithFastaHeader;
    descriptor.contentSign = ">";
    descriptor.names.kept = keptName;
    descriptor.names.why = whyChanged;
    descriptor.residues = ResidueSet::VisibleButHeader;
    descriptor.library = false;
    descriptor.makeSource = newSource<Alnconv::FastaSource>;
    descriptor.takeOptions = takeOptions;
    return descriptor;
}

} // namespace Zent::Formats
