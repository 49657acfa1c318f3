#include "common/BlockRows.h"

#include "common/Bytes16.h"
#include "common/Report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Zent {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    return text.substr(start);
}

// Where the first blank of text is, or its size: sixteen bytes at a time, since the residues
// of a row line are most of the file.
std::size_t wordEnd(std::string_view text) {
    std::size_t end = 0;
    for (; end + 16 <= text.size(); end += 16) {
        const Bytes16 v = load16(text.data() + end);
        if (const unsigned blanks = bitsOf((Bytes16)((v == ' ') | (v == '\t'))))
            return end + static_cast<std::size_t>(__builtin_ctz(blanks));
    }
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return end;
}

// The word at the start of text, text moved past it and the blanks after it.
std::string_view takeWord(std::string_view& text) {
    const std::size_t end = wordEnd(text);
    std::string_view word = text.substr(0, end);
    text = withoutLeadingBlanks(text.substr(end));
    return word;
}

std::string quotedName(const std::string& name) {
    return "'" + quotedLine(name) + "'";
}

bool isResidue(unsigned char c) {
    unsigned char lower = c | 0x20;
    return (lower >= 'a' && lower <= 'z') || c == '*' || c == '?';
}

bool isGap(char c) {
    return c == '-' || c == '.' || c == '~';
}

// Sixteen letters and '-', the bulk of every row: stored as they are.
bool plainSixteen(const char* bytes) {
    Bytes16 v = load16(bytes);
    Bytes16 lower = v | 0x20;
    return bitsOf((Bytes16)((lower >= 'a') & (lower <= 'z')) | (Bytes16)(v == '-')) == 0xFFFF;
}

} // namespace

BlockRows::Fault BlockRows::fail(Fault fault, std::string_view name) {
    faulty = std::string(name);
    return fault;
}

std::size_t BlockRows::find(std::string_view name) {
    if (next < rows.names.size() && rows.names[next] == name)
        return next;
    auto found = rowOf.find(std::string(name));
    return found == rowOf.end() ? rows.names.size() : found->second;
}

bool BlockRows::appendResidues(std::vector<char>& row, std::string_view residues) {
    const std::size_t start = row.size();
    row.resize(start + residues.size());
    char* to = row.data() + start;
    const char* from = residues.data();
    const std::size_t size = residues.size();
    std::size_t at = 0;
    for (; at + 16 <= size && plainSixteen(from + at); at += 16)
        std::memcpy(to + at, from + at, 16);
    // The last few with the sixteen that end the row, the bytes before them copied again.
    if (at < size && at + 16 > size && size >= 16 && plainSixteen(from + size - 16)) {
        std::memcpy(to + size - 16, from + size - 16, 16);
        at = size;
    }
    for (; at < size; ++at) {
        const char c = residues[at];
        if (isGap(c)) {
            to[at] = '-';
        } else if (isResidue(static_cast<unsigned char>(c))) {
            to[at] = c;
        } else {
            refusedByte = c;
            row.resize(start);
            return false;
        }
    }
    return true;
}

BlockRows::Fault BlockRows::add(std::string_view name, std::string_view residues) {
    std::size_t i = find(name);
    if (i == rows.names.size()) {
        if (block > 1)
            return fail(Fault::newName, name);
        rows.names.emplace_back(name);
        rows.rows.emplace_back();
        lastBlock.push_back(0);
        rowOf.emplace(rows.names.back(), i);
    }
    if (lastBlock[i] == block)
        return fail(Fault::repeatedName, name);
    if (!appendResidues(rows.rows[i], residues))
        return fail(Fault::refusedResidue, name);
    lastBlock[i] = block;
    if (inBlock++ == 0) {
        blockFirst = i;
        blockWidth = residues.size();
    } else if (residues.size() != blockWidth) {
        faultWidth = residues.size();
        return fail(Fault::unevenBlock, name);
    }
    next = i + 1;
    return Fault::none;
}

BlockRows::Fault BlockRows::endBlock() {
    if (inBlock == 0)
        return Fault::none;
    if (inBlock != rows.names.size()) {
        for (std::size_t i = 0; i < rows.names.size(); ++i)
            if (lastBlock[i] != block)
                return fail(Fault::missingName, rows.names[i]);
    }
    ++block;
    inBlock = 0;
    next = 0;
    return Fault::none;
}

void BlockRows::expectBytes(std::int64_t remaining) {
    if (remaining <= 0 || rows.rows.empty() || reserved)
        return;
    if (block == 2 && leftAfterFirst < 0)
        leftAfterFirst = remaining;
    if (block != 3)
        return;
    reserved = true;
    const std::size_t share = std::min(residuesPerRow(remaining, leftAfterFirst - remaining),
                                       static_cast<std::size_t>(remaining) / rows.rows.size());
    for (std::vector<char>& row : rows.rows)
        row.reserve(row.size() + share);
}

// The first block can follow markup of every sequence, so the second shows the file's share of
// residues. Room a row never fills is never touched, but the host's copies are made where the
// rows lay: room close to the residues keeps those copies in pages the residues touched. A
// sixteenth more covers later blocks a little denser than the second.
std::size_t BlockRows::residuesPerRow(std::int64_t remaining, std::int64_t secondBytes) const {
    if (secondBytes <= 0)
        return static_cast<std::size_t>(-1);
    const double perByte = static_cast<double>(blockWidth) / static_cast<double>(secondBytes);
    const double estimate = static_cast<double>(remaining) * perByte * 17 / 16;
    return estimate < static_cast<double>(remaining) ? static_cast<std::size_t>(estimate)
                                                     : static_cast<std::size_t>(remaining);
}

std::string faultMessage(const BlockRows& rows, BlockRows::Fault fault) {
    const std::string name = quotedName(rows.faultName());
    switch (fault) {
    case BlockRows::Fault::newName:
        return "Sequence " + name + " is not in the first block";
    case BlockRows::Fault::repeatedName:
        return "Sequence " + name + " appears twice in one block";
    case BlockRows::Fault::missingName:
        return "Sequence " + name + " is missing from the block that ends here";
    case BlockRows::Fault::unevenBlock:
        return "Sequence " + name + " has " + std::to_string(rows.faultColumns()) +
               " columns in a block where " + quotedName(rows.firstName()) + " has " +
               std::to_string(rows.blockColumns());
    case BlockRows::Fault::refusedResidue:
        return "Sequence " + name + " holds '" + shownByte(rows.refused()) +
               "', which is no residue";
    case BlockRows::Fault::none:
        break;
    }
    return std::string();
}

bool splitRowLine(std::string_view line, std::string_view& name, std::string_view& residues,
                  std::string_view& rest) {
    rest = line;
    name = takeWord(rest);
    residues = takeWord(rest);
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    return !name.empty() && !residues.empty();
}

bool isBlankLine(std::string_view line) {
    return withoutLeadingBlanks(line).empty();
}

std::string quotedLine(std::string_view line) {
    constexpr std::size_t shown = 80;
    std::string text;
    for (std::size_t i = 0; i < line.size() && i < shown; ++i)
        text += line[i] == ' ' ? std::string(" ") : shownByte(line[i]);
    return line.size() > shown ? text + "..." : text;
}

} // namespace Zent
