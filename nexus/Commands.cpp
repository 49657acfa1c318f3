// The DIMENSIONS and FORMAT commands.

#include "nexus/Commands.h"

#include "nexus/Scanner.h"

#include <limits>

namespace Zent {
namespace Nexus {

namespace {

// The number at the start of text, read as atoi does (optional sign, leading digits, 0 when
// there are none); a number that does not fit counts as 0.
std::int32_t parseCount(std::string_view text) {
    std::size_t i = 0;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > largest)
            return 0;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// Stores a positive count; any other value leaves the count as it was.
bool storePositive(std::int32_t& count, std::string_view value) {
    std::int32_t parsed = parseCount(value);
    if (parsed > 0)
        count = parsed;
    return parsed > 0;
}

void storeSymbol(char& symbol, std::string_view key, std::string_view line) {
    std::string_view value = findKeyValue(key, line);
    if (!value.empty())
        symbol = value[0];
}

// The word is on the line and not switched off by "=NO" or "=FALSE".
bool isSwitchedOn(std::string_view line, std::string_view word) {
    if (!contains(line, word))
        return false;
    std::string_view value = findKeyValue(word, line);
    return value != "NO" && value != "FALSE";
}

} // namespace

bool parseDimensions(std::string& line, DimensionsBlock block, Dimensions& counts,
                     Failures& failures) {
    toUpper(line);
    std::string_view taxa = findKeyValue("NTAX", line);
    if (!taxa.empty()) {
        bool stored = storePositive(counts.ntax, taxa);
        counts.taxaGaveNtax = counts.taxaGaveNtax || (stored && block == DimensionsBlock::Taxa);
    } else if (block == DimensionsBlock::Taxa || !counts.taxaGaveNtax) {
        failures.report("Error parsing DIMENSIONS line: cannot find NTAX");
        return false;
    }
    std::string_view characters = findKeyValue("NCHAR", line);
    if (characters.empty()) {
        if (block == DimensionsBlock::Taxa)
            return true;
        failures.report("Error parsing DIMENSIONS line: cannot find NCHAR");
        return false;
    }
    storePositive(counts.nchar, characters);
    return true;
}

bool parseFormat(std::string& line, FormatSettings& format, Failures& failures) {
    toUpper(line);
    if (!contains(line, ";")) {
        failures.report("Format line missing ';' character");
        return false;
    }
    storeSymbol(format.missingChar, "MISSING", line);
    storeSymbol(format.gapChar, "GAP", line);
    storeSymbol(format.matchChar, "MATCHING", line);
    format.interleaved = format.interleaved || isSwitchedOn(line, "INTERLEAVE");
    if (isSwitchedOn(line, "TRANSPOSE")) {
        failures.report("Cannot read transposed matrices");
        return false;
    }
    std::string_view type = findKeyValue("DATATYPE", line);
    if (type.empty())
        return true;
    if (type == "PROTEIN" || type == "RNA" || type == "DNA" || type == "NUCLEOTIDE") {
        format.nucleic = type != "PROTEIN";
        format.rna = type == "RNA";
        format.rnaByResidues = type == "NUCLEOTIDE";
        return true;
    }
    failures.report("Cannot find DATATYPE in format line");
    return false;
}

} // namespace Nexus
} // namespace Zent
