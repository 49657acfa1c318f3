#include "nexus/Scanner.h"

namespace Zent::Nexus {

bool readLine(LineReader& in, std::string& line) {
    static constexpr ByteSet textStops("\r\n[");
    static constexpr ByteSet commentStops("\r\n]");
    line.clear();
    bool inComment = false;
    bool breakInComment = false;
    bool consumed = false;
    for (;;) {
        std::size_t taken =
            inComment ? in.skipUntil(commentStops) : in.appendUntil(line, textStops);
        consumed = consumed || taken > 0;
        int c = in.take();
        if (c == InputFile::endOfFile)
            return consumed && !inComment && !in.hasError();
        consumed = true;
        if (c == LineReader::lineEnd) {
            if (!inComment)
                return true;
            breakInComment = true;
        } else if (inComment) { // the closing ']'
            inComment = false;
            if (breakInComment)
                return true;
        } else { // an opening '['
            inComment = true;
            breakInComment = false;
        }
    }
}

bool checkNexusHeader(InputFile& in) {
    int c;
    while ((c = in.peek()) != InputFile::endOfFile && isSpace(static_cast<char>(c)))
        in.get();
    // One byte beyond "#NEXUS" tells that a word is longer, and so not the header: the rest
    // of such a word is left unread (it may never end, as on /dev/zero).
    std::string word;
    in.appendUntil(word, nexusWhitespace, 7);
    toUpper(word);
    return word == "#NEXUS";
}

std::string_view trim(std::string_view text) {
    static constexpr std::string_view trimmed = " \t\n\r";
    std::size_t first = text.find_first_not_of(trimmed);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(trimmed) - first + 1);
}

void toUpper(std::string& text) {
    for (char& c : text)
        c = upperByte(c);
}

bool isEndLine(std::string_view line) {
    std::size_t found = line.find("END");
    if (found == std::string_view::npos)
        return false;
    std::size_t after = found + 3;
    if (after == line.size())
        return true;
    return isSpace(line[after]) || line[after] == ';' || line.substr(after, 5) == "BLOCK";
}

bool skipBlock(LineReader& in) {
    std::string line;
    while (readLine(in, line)) {
        if (isEndLine(line))
            return true;
    }
    return false;
}

std::string_view findKeyValue(std::string_view key, std::string_view line) {
    std::size_t at = line.find(key);
    if (at == std::string_view::npos)
        return {};
    auto skipSpaces = [&](std::size_t i) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        return i;
    };
    std::size_t equals = skipSpaces(at + key.size());
    if (equals == line.size() || line[equals] != '=')
        return {};
    std::size_t start = skipSpaces(equals + 1);
    std::size_t end = start;
    while (end < line.size() && !isSpace(line[end]) && line[end] != ';')
        ++end;
    return line.substr(start, end - start);
}

} // namespace Zent::Nexus
