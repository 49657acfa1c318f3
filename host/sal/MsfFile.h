#ifndef ZENT_SAL_MSFFILE_H
#define ZENT_SAL_MSFFILE_H

#include <string>
#include <vector>

namespace Sal {

// The residue type an MSF header states with its "Type:" letter.
enum class StatedType { Nucleic, Protein, None };

struct MsfRecord {
    std::string name;
    // Residues as the file holds them, case kept, every gap ('.', '~', '-') as '-'.
    std::string residues;
};

struct MsfContent {
    StatedType type = StatedType::None;
    std::vector<MsfRecord> records;
};

// Reads and checks a whole MSF file: every sequence's residues must agree with the length
// and the check value of its "Name:" line. Throws ArchiveError, naming the file and the line
// or sequence, for a file that cannot be read, is not MSF, or disagrees with its header.
MsfContent readMsf(const std::string& path);

} // namespace Sal

#endif
