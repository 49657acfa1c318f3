#include "phylip/SequenceTable.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Zent::Phylip {

namespace {

// What a byte of sequence data stands for: a residue to store (its stored form), white space
// to skip, or a byte that makes the data invalid.
constexpr unsigned char illegalByte = 0;
constexpr unsigned char blankByte = 1;

constexpr std::array<unsigned char, 256> makeResidueCodes() {
    std::array<unsigned char, 256> codes{};
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        codes[static_cast<unsigned char>(c)] = blankByte;
    for (int c = 'A'; c <= 'Z'; ++c) {
        codes[c] = static_cast<unsigned char>(c);
        codes[c - 'A' + 'a'] = static_cast<unsigned char>(c);
    }
    codes['-'] = '-';
    codes['?'] = 'N';
    return codes;
}

constexpr std::array<unsigned char, 256> residueCodes = makeResidueCodes();

bool isNameBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Sixteen stored residues at a time (upper-case letters and '-'), compared with plain vector
// operations that the compilers map to the machine's own.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

bool holdsProteinLetter(const unsigned char* bytes, std::size_t size) {
    Bytes16 hits = {};
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
        Bytes16 v;
        std::memcpy(&v, bytes + at, 16);
        hits |= (Bytes16)((v == 'E') | (v == 'F') | (v == 'I') | (v == 'L') | (v == 'P') |
                          (v == 'Q') | (v == 'X') | (v == 'Z'));
    }
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, 16);
    bool hit = (halves[0] | halves[1]) != 0;
    for (; at < size; ++at)
        hit = hit || std::memchr("EFILPQXZ", bytes[at], 8) != nullptr;
    return hit;
}

} // namespace

SequenceTable::SequenceTable(std::int32_t count, std::int32_t length)
    : sequenceCount(count), sequenceLength(length),
      names(static_cast<std::size_t>(count) * (nameField + 1)),
      rows(static_cast<std::size_t>(count) * static_cast<std::size_t>(length)) {}

void SequenceTable::clear() {
    std::fill(names.begin(), names.end(), '\0');
    std::fill(rows.begin(), rows.end(), '\0');
}

std::string_view SequenceTable::takeName(std::int32_t i, const LinePiece& piece, bool blankField) {
    char* name = nameOf(i);
    std::memset(name, 0, nameField + 1);
    if (blankField)
        return piece.text;
    // A line shorter than the field gives its whole text as the name and no residues.
    std::size_t taken = std::min(piece.text.size(), nameField);
    std::memcpy(name, piece.text.data(), taken);
    while (taken > 0 && isNameBlank(name[taken - 1]))
        name[--taken] = '\0';
    return piece.text.substr(std::min(piece.text.size(), nameField));
}

DataStatus SequenceTable::readResidues(std::string_view text, std::int32_t i,
                                       std::int32_t& filled) {
    // Locals, so that the stores into the row need not be taken as changing them.
    char* row = &rows[rowStart(i)];
    std::int32_t count = filled;
    const std::int32_t capacity = sequenceLength;
    DataStatus status = DataStatus::ok;
    if (text.size() <= static_cast<std::size_t>(capacity - count)) {
        // The text cannot overfill the row: every byte is stored at the next position, which
        // lies inside the row, and only residues move it on.
        for (char c : text) {
            unsigned char code = residueCodes[static_cast<unsigned char>(c)];
            if (code == illegalByte) {
                status = DataStatus::unexpectedChar;
                break;
            }
            row[count] = static_cast<char>(code);
            count += code != blankByte;
        }
    } else {
        for (char c : text) {
            unsigned char code = residueCodes[static_cast<unsigned char>(c)];
            if (code == blankByte)
                continue;
            if (code == illegalByte) {
                status = DataStatus::unexpectedChar;
                break;
            }
            if (count >= capacity) {
                status = DataStatus::tooManyResidues;
                break;
            }
            row[count++] = static_cast<char>(code);
        }
    }
    filled = count;
    return status;
}

std::string SequenceTable::name(std::int32_t i) const {
    const char* field = &names[static_cast<std::size_t>(i) * (nameField + 1)];
    return std::string(field, strnlen(field, nameField));
}

void SequenceTable::detectSequenceType(bool& aminoAcid, bool& uracil) const {
    // Block by block, to stop soon after the first protein letter.
    constexpr std::size_t block = 1 << 16;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(rows.data());
    aminoAcid = false;
    for (std::size_t at = 0; at < rows.size() && !aminoAcid; at += block)
        aminoAcid = holdsProteinLetter(bytes + at, std::min(block, rows.size() - at));
    uracil = !aminoAcid && std::memchr(bytes, 'U', rows.size()) != nullptr;
}

} // namespace Zent::Phylip
