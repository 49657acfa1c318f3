#ifndef ALNCONV_FASTA_H
#define ALNCONV_FASTA_H

#include "common/TextSource.h"

namespace Alnconv {

// Aligned FASTA: a ">name description" line and the row's residues on the lines up to the
// next one; every row of one length. The name is the header's first word, as the field's
// tools read it, or the whole header line when asked; '.' and '~', the gaps of A2M and of
// Easel's aligned FASTA, are read as '-'. Written with each row on a single line.
// The extensions of its files.
std::vector<const char*> fastaExtensions();
// The file's first byte that is not white space is '>'.
bool beginsWithFastaHeader(const char* path);

class FastaSource : public TextSource {
public:
    FastaSource();

    void keepWholeHeaderLines(bool whole) { wholeLines = whole; }

    // The first byte that is not white space is '>'.
    bool matchesContent(const char* path) const override;
    bool parse(std::string_view text, RowSet& rows, std::string& problem,
               std::size_t& line) const override;
    void format(const HostRows& rows, Zent::OutputFile& out) const override;

private:
    bool wholeLines = false;
};

} // namespace Alnconv

#endif
