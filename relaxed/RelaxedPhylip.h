#ifndef ALNCONV_RELAXEDPHYLIP_H
#define ALNCONV_RELAXEDPHYLIP_H

#include "common/TextSource.h"

namespace Alnconv {

// PHYLIP with names of any length: a header of two integers (sequences, residues per
// sequence), then each name as one word without blanks and its residues after white space,
// sequential or interleaved. Written interleaved: names padded to the longest name and one
// blank, 60 residues per line.
class RelaxedPhylipSource : public TextSource {
public:
    RelaxedPhylipSource();

    bool parse(std::string_view text, RowSet& rows, std::string& problem,
               std::size_t& line) const override;
    void format(const HostRows& rows, Zent::OutputFile& out) const override;
};

} // namespace Alnconv

#endif
