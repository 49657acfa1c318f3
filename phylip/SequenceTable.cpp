#include "phylip/SequenceTable.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Zent {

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

constexpr ByteSet proteinLetters("EFILPQXZefilpqxz");

bool isProteinLetter(char c) {
    return proteinLetters.has(static_cast<unsigned char>(c));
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
    char* row = &rows[rowStart(i)];
    for (char c : text) {
        unsigned char code = residueCodes[static_cast<unsigned char>(c)];
        if (code == blankByte)
            continue;
        if (code == illegalByte)
            return DataStatus::unexpectedChar;
        if (filled >= sequenceLength)
            return DataStatus::tooManyResidues;
        row[filled++] = static_cast<char>(code);
    }
    return DataStatus::ok;
}

std::string SequenceTable::name(std::int32_t i) const {
    const char* field = &names[static_cast<std::size_t>(i) * (nameField + 1)];
    return std::string(field, strnlen(field, nameField));
}

void SequenceTable::detectSequenceType(bool& aminoAcid, bool& uracil) const {
    aminoAcid = std::any_of(rows.begin(), rows.end(), isProteinLetter);
    uracil = !aminoAcid && std::find(rows.begin(), rows.end(), 'U') != rows.end();
}

} // namespace Zent
