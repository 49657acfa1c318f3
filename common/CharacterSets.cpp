/*
 * Turns column ranges, sets and partitions into NEXUS text, from the inside out: single ranges are
 * joined into lists, lists and quoted names make up lines, and nexusSetsBlock wraps the lines in a
 * block. Ranges are written as they stand, in the order held, without being checked or merged.
 */
#include "common/CharacterSets.h"

#include "io/OutputFile.h"

#include <tuple>

namespace Zent {

namespace {

bool isBareNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

// Ranges {1, 300, 1}, {400, 400, 1} and {2, 300, 3} give 1-300, 400 and 2-300\3.
std::string rangeText(const ColumnRange& range) {
    std::string text = std::to_string(range.first);
    if (range.last != range.first)
        text += '-' + std::to_string(range.last);
    if (range.stride != 1)
        text += '\\' + std::to_string(range.stride);
    return text;
}

// Blanks join the ranges of a part because the comma separates parts: "CHARPARTITION p = a: 1-300
// 400, b: 301-399;".
std::string charpartitionLine(const CharacterPartition& partition) {
    std::string line = "CHARPARTITION " + nexusSetName(partition.name) + " =";
    for (std::size_t i = 0; i < partition.parts.size(); ++i) {
        const CharacterSet& part = partition.parts[i];
        line +=
            (i == 0 ? " " : ", ") + nexusSetName(part.name) + ": " + rangesText(part.ranges, " ");
    }
    line += ';';
    appendLineEnd(line);
    return line;
}

} // namespace

// Compares the same three fields as operator==, so neither of two ranges sorts before the other
// exactly when they are equal.
bool ColumnRange::operator<(const ColumnRange& other) const {
    return std::tie(first, last, stride) < std::tie(other.first, other.last, other.stride);
}

// The reference points into this object and holds only while its vectors stay unchanged.
const std::vector<CharacterSet>& CharacterSets::partitionSets() const {
    return partitions.empty() ? sets : partitions.front().parts;
}

std::string rangesText(const std::vector<ColumnRange>& ranges, const char* separator) {
    std::string text;
    for (const ColumnRange& range : ranges)
        text += (text.empty() ? "" : separator) + rangeText(range);
    return text;
}

std::string nexusSetName(const std::string& name) {
    // An empty name counts as not bare and comes out as '', so the line still has a word in its
    // place.
    bool bare = !name.empty();
    for (char c : name)
        bare = bare && isBareNameByte(c);
    if (bare)
        return name;
    std::string quoted = "'";
    // The name it's becomes 'it''s'.
    for (char c : name)
        quoted += c == '\'' ? "''" : std::string(1, c);
    return quoted + "'";
}

std::string charsetLine(const CharacterSet& set) {
    std::string line =
        "CHARSET " + nexusSetName(set.name) + " = " + rangesText(set.ranges, " ") + ";";
    appendLineEnd(line);
    return line;
}

std::string nexusSetsBlock(const CharacterSets& sets) {
    if (sets.empty())
        return std::string();
    std::string block = "BEGIN SETS;";
    appendLineEnd(block);
    for (const CharacterSet& set : sets.sets)
        block += charsetLine(set);
    for (const CharacterPartition& partition : sets.partitions)
        block += charpartitionLine(partition);
    block += "END;";
    appendLineEnd(block);
    return block;
}

} // namespace Zent
