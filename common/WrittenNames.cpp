#include "common/WrittenNames.h"

#include "io/InputFile.h"
#include "io/LineReader.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Zent {

namespace {

std::string blanksAsUnderscores(const std::string& name) {
    if (name.empty())
        return unnamed;
    std::string written = name;
    std::replace_if(
        written.begin(), written.end(),
        [](char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)) != 0; }, '_');
    return written;
}

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// At most width bytes of name, never half a UTF-8 character: UTF-8 readers (Python,
// Biopython) refuse to decode the half. Bytes that are not UTF-8 are cut at width.
std::string cutTo(const std::string& name, std::size_t width) {
    if (name.size() <= width || !continuesCharacter(name[width]))
        return name.substr(0, width);
    std::size_t lead = width;
    while (lead > 0 && width - lead < 3 && continuesCharacter(name[lead]))
        --lead;
    const bool startsCharacter = static_cast<unsigned char>(name[lead]) >= 0xC0;
    return name.substr(0, startsCharacter ? lead : width);
}

bool allDifferent(const std::vector<std::string>& names) {
    std::vector<std::string_view> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

} // namespace

std::string msfWrittenName(const std::string& name) {
    return blanksAsUnderscores(cutTo(name, msfNameWidth));
}

std::string nexusWrittenName(const std::string& name) {
    // These would end the name, the line or the matrix, quoted or not.
    static constexpr ByteSet breaking(";[]\t\r\n\v\f");
    // Unquoted, a reader would read '_' as a blank and take the others for tokens of their own.
    static constexpr ByteSet punctuation("_(){}/\\,:=*\"`+-<>~");
    bool quoted = std::any_of(name.begin(), name.end(), [](char c) {
        return punctuation.has(static_cast<unsigned char>(c));
    });
    std::string written;
    written.reserve(name.size() + 2);
    for (char c : name) {
        if (c == '\'')
            continue;
        bool blankToUnderscore = c == ' ' && !quoted;
        bool breaks = c == '\0' || breaking.has(static_cast<unsigned char>(c));
        written += breaks || blankToUnderscore ? '_' : c;
    }
    if (written.empty())
        return unnamed;
    return quoted ? "'" + written + "'" : written;
}

std::string phylipWrittenName(const std::string& name) {
    std::string written = cutTo(name, phylipNameWidth);
    for (char& c : written)
        c = isLineEndByte(c) ? ' ' : c == '\0' ? '_' : c;
    written.erase(written.find_last_not_of(' ') + 1);
    return written;
}

std::string relaxedPhylipWrittenName(const std::string& name) {
    return blanksAsUnderscores(name);
}

std::string nexusReadName(const std::string& written) {
    if (written.size() >= 2 && written.front() == '\'' && written.back() == '\'')
        return written.substr(1, written.size() - 2);
    std::string name = written;
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

std::string mrbayesWrittenName(const std::string& name) {
    std::string written;
    bool inNonAscii = false;
    for (char c : name) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            if (!inNonAscii)
                written += '_';
            inNonAscii = true;
            continue;
        }
        inNonAscii = false;
        if (std::isalnum(byte) || c == '.')
            written += c;
        else if (c != '\'')
            written += '_';
    }
    if (written.empty())
        return unnamed;
    return written.substr(0, mrbayesNameWidth);
}

std::string nameChange(const std::string& before, const std::string& written,
                       const std::string& why) {
    return "'" + before + "' is written as '" + written + "' (" + why + ")";
}

WrittenNames::Claimed WrittenNames::claim(const std::string& written, std::size_t width) {
    if (claimed.insert(written).second)
        return {written, std::string()};
    bool quoted = quotes == Quotes::Nexus && written.size() >= 2 && written.front() == '\'';
    std::string base = quoted ? written.substr(1, written.size() - 2) : written;
    unsigned& counter = nextSuffix[written];
    for (;;) {
        std::string suffix = "." + std::to_string(++counter);
        std::string kept = cutTo(base, width - std::min(width, suffix.size()));
        std::string candidate = quoted ? "'" + kept + suffix + "'" : kept + suffix;
        if (isFree(candidate) && claimed.insert(candidate).second)
            return {candidate, suffix};
    }
}

// Claiming keeps every name that no earlier one took, so names that are all different need
// no claims: a sort tells, without a set of a million names.
std::vector<Suffixed> makeUnique(std::vector<std::string>& names, WrittenNames::Quotes quotes,
                                 std::size_t width) {
    std::vector<Suffixed> changed;
    if (allDifferent(names))
        return changed;
    WrittenNames unique(quotes, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        WrittenNames::Claimed claimed = unique.claim(names[i], width);
        if (claimed.suffix.empty())
            continue;
        names[i] = std::move(claimed.written);
        changed.push_back({i, std::move(claimed.suffix)});
    }
    return changed;
}

std::vector<WrittenNames::Claimed> uniqueNames(const std::vector<std::string>& shown,
                                               WrittenNames::Quotes quotes, std::size_t width) {
    std::vector<std::string> names = shown;
    std::vector<Suffixed> changed = makeUnique(names, quotes, width);
    std::vector<WrittenNames::Claimed> written;
    written.reserve(names.size());
    for (std::string& name : names)
        written.push_back({std::move(name), std::string()});
    for (Suffixed& renamed : changed)
        written[renamed.index].suffix = std::move(renamed.suffix);
    return written;
}

std::string clustalWrittenName(const std::string& name) {
    return msfWrittenName(name);
}

std::string stockholmWrittenName(const std::string& name) {
    std::string written = msfWrittenName(name);
    if (written[0] == '#' || written.compare(0, 2, "//") == 0)
        written[0] = '_';
    return written;
}

} // namespace Zent
