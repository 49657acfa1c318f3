#include "common/WrittenNames.h"

#include "common/DistinctHashes.h"
#include "io/InputFile.h"
#include "io/LineReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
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
    // The size test keeps a lone apostrophe from counting as both quotes, where size() - 2 would
    // wrap round.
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
        // A UTF-8 letter outside ASCII takes several bytes, all 0x80 or above, and the flag turns
        // the run into one '_'. Two such letters side by side share that one '_' too.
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

WrittenNames::WrittenNames(Quotes quotes, std::vector<std::string_view> names) : quotes(quotes) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    reserved.assign(names.begin(), names.end());
    reservedUses.resize(reserved.size());
}

std::size_t WrittenNames::reservedIndex(std::string_view name) const {
    auto at = std::lower_bound(reserved.begin(), reserved.end(), name,
                               [](const std::string& a, std::string_view b) { return a < b; });
    return at != reserved.end() && *at == name ? static_cast<std::size_t>(at - reserved.begin())
                                               : reserved.size();
}

const WrittenNames::Use* WrittenNames::useOf(const std::string& name) const {
    const std::size_t index = reservedIndex(name);
    if (index < reserved.size())
        return &reservedUses[index];
    auto other = others.find(name);
    return other == others.end() ? nullptr : &other->second;
}

bool WrittenNames::quoted(std::string_view name) const {
    return quotes == Quotes::Nexus && name.size() >= 2 && name.front() == '\'' &&
           name.back() == '\'';
}

// A reserved name is never handed out; any other is taken once claimed as it stands or
// handed out with a suffix.
bool WrittenNames::taken(const std::string& name, std::size_t width) const {
    if (reservedIndex(name) < reserved.size())
        return true;
    auto other = others.find(name);
    if (other != others.end() && other->second.claimed)
        return true;
    return cutSuffixed.count(name) || suffixedWhole(name, width);
}

// A suffixed name that keeps its whole base is not held: its last '.' parts the base from
// the number, and that base's count of suffixes tells whether the number was handed out or
// skipped as taken, which leaves it taken either way.
bool WrittenNames::suffixedWhole(std::string_view name, std::size_t width) const {
    const bool inQuotes = quoted(name);
    std::string_view inner = inQuotes ? name.substr(1, name.size() - 2) : name;
    const std::size_t dot = inner.rfind('.');
    if (inner.size() > width || dot == std::string_view::npos)
        return false;
    std::string_view digits = inner.substr(dot + 1);
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const std::string base(inner.substr(0, dot));
    const Use* use = useOf(inQuotes ? "'" + base + "'" : base);
    return use && use->suffixes >= std::stoul(std::string(digits));
}

WrittenNames::Claimed WrittenNames::claim(const std::string& written, std::size_t width) {
    const std::size_t index = reservedIndex(written);
    const bool isReserved = index < reserved.size();
    if (isReserved ? !reservedUses[index].claimed : !taken(written, width)) {
        (isReserved ? reservedUses[index] : others[written]).claimed = true;
        return {written, std::string()};
    }
    Use* use = isReserved ? &reservedUses[index] : &others[written];
    const bool inQuotes = quoted(written);
    const std::string base = inQuotes ? written.substr(1, written.size() - 2) : written;
    for (;;) {
        const std::string suffix = "." + std::to_string(use->suffixes + 1);
        const std::string kept = cutTo(base, width - std::min(width, suffix.size()));
        std::string candidate = inQuotes ? "'" + kept + suffix + "'" : kept + suffix;
        const bool free = !taken(candidate, width);
        ++use->suffixes;
        if (!free)
            continue;
        if (kept.size() < base.size() || kept.size() + suffix.size() > width)
            cutSuffixed.insert(candidate);
        return {std::move(candidate), suffix};
    }
}

// Claiming keeps every name that no earlier one took, so names that are all different need
// no claims: one hash each tells for nearly every file. Only where hashes meet does a sort
// of the names tell, without a set of a million names, and give the reserved names.
void makeUnique(std::vector<std::string>& names, WrittenNames::Quotes quotes, std::size_t width,
                const Renamed& renamed) {
    std::vector<std::uint64_t> hashes;
    hashes.reserve(names.size());
    for (const std::string& name : names)
        hashes.push_back(std::hash<std::string>()(name));
    if (noneAlike(hashes))
        return;
    std::vector<std::uint64_t>().swap(hashes);
    std::vector<std::string_view> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
        return;
    WrittenNames unique(quotes, std::move(sorted));
    for (std::size_t i = 0; i < names.size(); ++i) {
        WrittenNames::Claimed claimed = unique.claim(names[i], width);
        if (claimed.suffix.empty())
            continue;
        names[i] = std::move(claimed.written);
        renamed(i, claimed.suffix);
    }
}

std::vector<Suffixed> makeUnique(std::vector<std::string>& names, WrittenNames::Quotes quotes,
                                 std::size_t width) {
    std::vector<Suffixed> changed;
    makeUnique(names, quotes, width, [&changed](std::size_t index, const std::string& suffix) {
        changed.push_back({index, suffix});
    });
    return changed;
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
