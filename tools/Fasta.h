#ifndef ALNCONV_FASTA_H
#define ALNCONV_FASTA_H

#include "tools/TextSource.h"

namespace Alnconv {

// Aligned FASTA: a ">name" line and the row's residues on the lines up to the next one;
// every row of one length. Written with each row on a single line.
class FastaSource : public TextSource {
public:
    FastaSource();

    // The first byte that is not white space is '>'.
    bool matchesContent(const char* path) const override;
    bool parse(std::string_view text, RowSet& rows, std::string& problem) const override;
    void format(const RowSet& rows, Zent::OutputFile& out) const override;
};

} // namespace Alnconv

#endif
