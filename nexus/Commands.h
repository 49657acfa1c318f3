#ifndef ZENT_NEXUS_COMMANDS_H
#define ZENT_NEXUS_COMMANDS_H

#include "nexus/Failures.h"

#include <cstdint>
#include <string>

namespace Zent {
namespace Nexus {

// The block a DIMENSIONS command stands in: a TAXA block needs no NCHAR.
enum class DimensionsBlock { Taxa, Data };

// The counts the DIMENSIONS commands of a document gave. TAXA and DATA blocks change the
// same counts, and each command changes only the counts it gives a positive value.
struct Dimensions {
    std::int32_t ntax = 0;
    std::int32_t nchar = 0;
    // A TAXA block gave a positive NTAX: a DATA block's DIMENSIONS may then leave it out.
    bool taxaGaveNtax = false;
};

// How the matrix is written, as the FORMAT commands read so far set it; a later command
// changes only what it names. Without a DATATYPE the matrix is protein.
struct FormatSettings {
    bool nucleic = false;
    bool rna = false;
    // DATATYPE=NUCLEOTIDE: DNA, or RNA when the residues say so.
    bool rnaByResidues = false;
    char missingChar = '?';
    char gapChar = '-';
    char matchChar = '.';
    // Set by INTERLEAVE, never cleared.
    bool interleaved = false;
};

// Both upper-case line in place, and report their failure before returning false.
bool parseDimensions(std::string& line, DimensionsBlock block, Dimensions& counts,
                     Failures& failures);
bool parseFormat(std::string& line, FormatSettings& format, Failures& failures);

} // namespace Nexus
} // namespace Zent

#endif
