#include "common/WrittenNames.h"

#include "io/InputFile.h"

#include <algorithm>
#include <cctype>

namespace Zent {

namespace {

std::string blanksAsUnderscores(const std::string& name) {
    if (name.empty())
        return unnamed;
    std::string written = name;
    std::replace_if(
        written.begin(), written.end(),
        [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }, '_');
    return written;
}

} // namespace

std::string msfWrittenName(const std::string& name) {
    return blanksAsUnderscores(name);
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
        written += breaking.has(static_cast<unsigned char>(c)) || blankToUnderscore ? '_' : c;
    }
    if (written.empty())
        return unnamed;
    return quoted ? "'" + written + "'" : written;
}

std::string phylipWrittenName(const std::string& name) {
    return name.substr(0, phylipNameWidth);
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

std::vector<WrittenNames::Claimed> phylipWrittenNames(const std::vector<std::string>& names) {
    std::vector<std::string> fields;
    fields.reserve(names.size());
    for (const std::string& name : names) {
        std::string field = phylipWrittenName(name);
        field.erase(field.find_last_not_of(' ') + 1);
        fields.push_back(std::move(field));
    }
    WrittenNames unique(WrittenNames::Quotes::None, fields);
    std::vector<WrittenNames::Claimed> written;
    written.reserve(fields.size());
    for (const std::string& field : fields)
        written.push_back(unique.claim(field, phylipNameWidth));
    return written;
}

WrittenNames::Claimed WrittenNames::claim(const std::string& written) {
    return claim(written, std::string::npos);
}

WrittenNames::Claimed WrittenNames::claim(const std::string& written, std::size_t width) {
    if (claimed.insert(written).second)
        return {written, std::string()};
    bool quoted = quotes == Quotes::Nexus && written.size() >= 2 && written.front() == '\'';
    std::string base = quoted ? written.substr(1, written.size() - 2) : written;
    unsigned& counter = nextSuffix[written];
    for (;;) {
        std::string suffix = "." + std::to_string(++counter);
        std::string kept = base.substr(0, width - std::min(width, suffix.size()));
        std::string candidate = quoted ? "'" + kept + suffix + "'" : kept + suffix;
        if (isFree(candidate) && claimed.insert(candidate).second)
            return {candidate, suffix};
    }
}

std::vector<WrittenNames::Claimed> uniqueWrittenNames(const std::vector<std::string>& names,
                                                      std::string (*rule)(const std::string&),
                                                      std::size_t width) {
    std::vector<std::string> shown;
    shown.reserve(names.size());
    for (const std::string& name : names)
        shown.push_back(rule(name).substr(0, width));
    WrittenNames unique(WrittenNames::Quotes::None, shown);
    std::vector<WrittenNames::Claimed> written;
    written.reserve(shown.size());
    for (const std::string& name : shown)
        written.push_back(unique.claim(name));
    return written;
}

std::vector<WrittenNames::Claimed> msfWrittenNames(const std::vector<std::string>& names) {
    return uniqueWrittenNames(names, msfWrittenName, msfNameWidth);
}

std::string clustalWrittenName(const std::string& name) {
    return blanksAsUnderscores(name);
}

std::string stockholmWrittenName(const std::string& name) {
    std::string written = blanksAsUnderscores(name);
    if (written[0] == '#' || written.compare(0, 2, "//") == 0)
        written[0] = '_';
    return written;
}

} // namespace Zent
