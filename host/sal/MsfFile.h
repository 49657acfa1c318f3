#ifndef ZENT_SAL_MSFFILE_H
#define ZENT_SAL_MSFFILE_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Sal {

// The residue type an MSF header states with its "Type:" letter.
enum class StatedType { Nucleic, Protein, None };

// Residues as they are read: the room reserved is not filled first.
class ResidueBuffer {
public:
    std::string_view view() const { return {bytes.get(), count}; }
    std::size_t size() const { return count; }
    // Bytes reserved past the end, to be written from end() and kept with grownTo.
    std::size_t roomLeft() const { return capacity - count; }
    char* end() { return bytes.get() + count; }
    void grownTo(const char* newEnd) { count = static_cast<std::size_t>(newEnd - bytes.get()); }
    void append(const char* from, std::size_t more);
    void append(std::size_t more, char c);
    void reserve(std::size_t capacity);

private:
    char* room(std::size_t more);

    std::unique_ptr<char[]> bytes;
    std::size_t count = 0;
    std::size_t capacity = 0;
};

struct MsfRecord {
    std::string name;
    // Residues as the file holds them, case kept, every gap ('.', '~', '-') as '-'.
    ResidueBuffer residues;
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
