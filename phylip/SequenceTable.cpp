#include "phylip/SequenceTable.h"

#include "common/Bytes16.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// One pass for both marks of the type: a protein letter, or failing that a 'U'. A row of
// sixteen bytes or more ends in its last sixteen, read again where they overlap: a short
// row, read for each of a million sequences, is not finished byte by byte.
void findTypeLetters(const unsigned char* bytes, std::size_t size, bool& protein, bool& uracil) {
    Bytes16 proteinHits = {};
    Bytes16 uracilHits = {};
    for (std::size_t at = 0; size >= 16 && at < size; at += 16) {
        Bytes16 v = load16(bytes + std::min(at, size - 16));
        proteinHits |= (Bytes16)((v == 'E') | (v == 'F') | (v == 'I') | (v == 'L') | (v == 'P') |
                                 (v == 'Q') | (v == 'X') | (v == 'Z'));
        uracilHits |= (Bytes16)(v == 'U');
    }
    protein = anySet(proteinHits);
    bool u = anySet(uracilHits);
    for (std::size_t at = 0; size < 16 && at < size; ++at) {
        protein = protein || std::memchr("EFILPQXZ", bytes[at], 8) != nullptr;
        u = u || bytes[at] == 'U';
    }
    uracil = uracil || u;
}

Bytes16 letterMask(Bytes16 v) {
    Bytes16 folded = v | 0x20;
    return (Bytes16)((folded >= 'a') & (folded <= 'z'));
}

Bytes16 upperCase(Bytes16 v) {
    return v & (Bytes16) ~(letterMask(v) & 0x20);
}

// The common case of sequence data, sixteen bytes of letters, '-' and white space, of which
// available bytes can be read: the residues stored upper case from to on, with no gap where
// the blanks were. Gives how many were stored, or -1 (and nothing stored) when any of the
// sixteen is something else. Each stretch of residues is stored as sixteen bytes, so up to
// 31 bytes from to on may be written.
int storeSixteen(const char* from, std::size_t available, char* to) {
    Bytes16 v = load16(from);
    Bytes16 blanks = (Bytes16)((v == ' ') | ((v >= '\t') & (v <= '\r')));
    unsigned residueBits = bitsOf(letterMask(v) | (Bytes16)(v == '-'));
    unsigned blankBits = bitsOf(blanks);
    if ((residueBits | blankBits) != 0xFFFF)
        return -1;
    if (residueBits == 0xFFFF) {
        Bytes16 stored = upperCase(v);
        std::memcpy(to, &stored, 16);
        return 16;
    }
    // Each stretch of residues is loaded where it begins (near the end of the text, from a
    // copy) and stored after the stretches before it.
    unsigned char copy[32] = {};
    const char* source = from;
    if (available < 32) {
        std::memcpy(copy, from, 16);
        source = reinterpret_cast<const char*>(copy);
    }
    int out = 0;
    while (residueBits) {
        int start = __builtin_ctz(residueBits);
        int end = start + __builtin_ctz(~(residueBits >> start));
        Bytes16 stretch = upperCase(load16(source + start));
        std::memcpy(to + out, &stretch, 16);
        out += end - start;
        residueBits &= end < 16 ? ~0u << end : 0u;
    }
    return out;
}

} // namespace

SequenceTable::SequenceTable(std::int32_t count, std::int32_t length, Holds holds)
    : sequenceCount(count), sequenceLength(length), holdsAll(holds == Holds::all),
      names(new char[(holdsAll ? static_cast<std::size_t>(count) : 1) * (nameField + 1)]),
      rows(holdsAll ? static_cast<std::size_t>(count) : 1) {
    for (auto& row : rows)
        row.reset(new char[rowBytes()]);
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

std::size_t SequenceTable::storeUntilFull(std::string_view text, std::int32_t i,
                                          std::int32_t& filled, DataStatus& status) {
    // Locals, so that the stores into the row need not be taken as changing them.
    char* row = rows[slot(i)].get();
    std::int32_t count = filled;
    const std::int32_t capacity = sequenceLength;
    // As far as the text cannot overfill the row, every byte is stored at the next position,
    // which lies inside the row, and only residues move it on.
    const std::size_t fits = std::min(text.size(), static_cast<std::size_t>(capacity - count));
    std::size_t at = 0;
    status = DataStatus::ok;
    while (at < fits) {
        if (fits - at >= 16) {
            int stored = storeSixteen(text.data() + at, fits - at, row + count);
            if (stored >= 0) {
                at += 16;
                count += stored;
                continue;
            }
        }
        for (std::size_t stop = std::min(fits, at + 16); at < stop; ++at) {
            unsigned char code = residueCodes[static_cast<unsigned char>(text[at])];
            if (code == illegalByte) {
                filled = count;
                status = DataStatus::unexpectedChar;
                return at;
            }
            row[count] = static_cast<char>(code);
            count += code != blankByte;
        }
    }
    for (; at < text.size() && count < capacity; ++at) {
        unsigned char code = residueCodes[static_cast<unsigned char>(text[at])];
        if (code == illegalByte) {
            status = DataStatus::unexpectedChar;
            break;
        }
        row[count] = static_cast<char>(code);
        count += code != blankByte;
    }
    filled = count;
    return at;
}

DataStatus SequenceTable::readResidues(std::string_view text, std::int32_t i,
                                       std::int32_t& filled) {
    DataStatus status;
    std::size_t at = storeUntilFull(text, i, filled, status);
    return status == DataStatus::ok ? afterFullRow(text.substr(at)) : status;
}

DataStatus SequenceTable::readLines(std::string_view text, std::int32_t i, std::int32_t& filled,
                                    std::size_t& used) {
    DataStatus status;
    std::size_t at = storeUntilFull(text, i, filled, status);
    if (status != DataStatus::ok || filled < sequenceLength) {
        used = text.size();
        return status;
    }
    // The row is full: the rest of its line is all that belongs to it.
    const char* end = text.data() + text.size();
    const auto lineEnd =
        static_cast<std::size_t>(lineEndBytes.find(text.data() + at, end) - text.data());
    used = std::min(lineEnd, text.size() - 1) + 1;
    return afterFullRow(text.substr(at, lineEnd - at));
}

DataStatus SequenceTable::afterFullRow(std::string_view rest) {
    for (char c : rest) {
        unsigned char code = residueCodes[static_cast<unsigned char>(c)];
        if (code == illegalByte)
            return DataStatus::unexpectedChar;
        if (code != blankByte)
            return DataStatus::tooManyResidues;
    }
    return DataStatus::ok;
}

void SequenceTable::dropRow(std::int32_t i) {
    // A table of one row keeps it for the next sequence.
    if (holdsAll)
        rows[slot(i)].reset();
}

std::string SequenceTable::name(std::int32_t i) const {
    const char* field = &names[slot(i) * (nameField + 1)];
    return std::string(field, strnlen(field, nameField));
}

void SequenceType::add(const char* residues, std::size_t count) {
    if (aminoAcid)
        return;
    findTypeLetters(reinterpret_cast<const unsigned char*>(residues), count, aminoAcid, uracil);
}

} // namespace Zent::Phylip
