#include "nexus/Scanner.h"

namespace Zent::Nexus {

Lines::Lines(InputFile& in, Failures* failures)
    : LineReader(in, lineEnds), input(in), failures(failures),
      limit(in.canSeek() ? static_cast<std::size_t>(-1) : unsizedLineLimit) {
    if (failures)
        failures->readFrom(this);
}

Lines::~Lines() {
    if (failures)
        failures->readFrom(nullptr);
}

// Once a line has reached the limit the flag stays set, so the failure is reported once and later
// reads end at once.
bool Lines::stopsAt(const std::string& line) {
    if (overlong || line.size() < limit)
        return overlong;
    overlong = true;
    if (failures)
        failures->report("Line " + std::to_string(lineNumber()) + " is longer than " +
                         std::to_string(limit) + " bytes");
    return true;
}

// The line is counted only once its end is taken: a line with a comment, one cut by the end of
// the input or a read error, or a long one leaves the count as it was, and the input goes back
// to its start. A long line is copied by readLine rather than held whole in the input's buffer,
// which would grow to hold it and stay that large.
bool Lines::viewLine(std::string_view& line) {
    static constexpr ByteSet stops("\r\n[");
    static constexpr std::size_t longLine = std::size_t(1) << 20;
    if (!input.canSeek())
        return false;
    const std::int64_t start = input.tell();
    input.viewUntil(stops, longLine, line);
    if (!isLineEndByte(static_cast<char>(input.peek())) || input.hasError()) {
        input.seek(start);
        return false;
    }
    take();
    return true;
}

std::string_view Lines::bufferedAhead() const {
    if (!input.canSeek() || input.hasError())
        return std::string_view();
    return input.buffered();
}

bool readLine(Lines& in, std::string& line) {
    static constexpr ByteSet textStops("\r\n['");
    static constexpr ByteSet quotedStops("\r\n'");
    static constexpr ByteSet commentStops("\r\n]");
    enum class Within { text, quote, comment };
    line.clear();
    Within within = Within::text;
    bool breakInComment = false;
    bool consumed = false;
    while (!in.stopsAt(line)) {
        std::size_t taken =
            within == Within::comment
                ? in.skipUntil(commentStops)
                : in.appendUntil(line, within == Within::quote ? quotedStops : textStops,
                                 in.room(line));
        consumed = consumed || taken > 0;
        // appendUntil() can also end because the room is used up, so the limit is tested again
        // before the next byte is taken for a stop.
        if (in.stopsAt(line))
            break;
        int c = in.take();
        // A last line without a break still counts, even if its comments leave it empty; an
        // unclosed comment or a read error gives false.
        if (c == InputFile::endOfFile)
            return consumed && within != Within::comment && !in.hasError();
        consumed = true;
        if (c == LineReader::lineEnd) {
            if (within != Within::comment)
                return true;
            breakInComment = true;
        } else if (within == Within::comment) { // the closing ']'
            within = Within::text;
            // A comment that ran over a break ends the line it began in: AC[x, a break, then y]GT
            // gives AC and next GT, while AC[x]GT gives ACGT.
            if (breakInComment)
                return true;
        } else if (c == '[') {
            within = Within::comment;
            breakInComment = false;
        } else { // an apostrophe: a doubled one leaves the quote and enters it again
            line += '\'';
            within = within == Within::quote ? Within::text : Within::quote;
        }
    }
    return false;
}

bool checkNexusHeader(LineReader& lines) {
    int c;
    while ((c = lines.take()) != InputFile::endOfFile && isSpace(static_cast<char>(c))) {
    }
    if (c == InputFile::endOfFile)
        return false;
    // One byte beyond "#NEXUS" tells that a word is longer, and so not the header: the rest
    // of such a word is left unread (it may never end, as on /dev/zero).
    std::string word(1, static_cast<char>(c));
    lines.appendUntil(word, nexusWhitespace, 6);
    toUpper(word);
    return word == "#NEXUS";
}

bool checkNexusHeader(InputFile& in) {
    LineReader lines(in, lineEnds);
    return checkNexusHeader(lines);
}

std::string_view trim(std::string_view text) {
    auto trimmed = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && trimmed(text[first]))
        ++first;
    while (end > first && trimmed(text[end - 1]))
        --end;
    return text.substr(first, end - first);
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

bool isTitleOrLink(std::string_view line) {
    std::string_view rest = trim(line);
    std::string word(rest.substr(0, rest.find_first_of(" \t\n\v\f\r;")));
    toUpper(word);
    return word == "TITLE" || word == "LINK";
}

// A title may hold the word END, as in "TITLE WEEK END;", so such lines are ruled out before the
// search.
bool endsBlock(std::string_view line) {
    if (isTitleOrLink(line))
        return false;
    std::string upper(line);
    toUpper(upper);
    return isEndLine(upper);
}

std::string blockName(std::string_view line) {
    std::string upper(line);
    toUpper(upper);
    std::size_t begin = upper.find("BEGIN");
    if (begin == std::string::npos)
        return {};
    std::size_t start = begin + 5;
    while (start < upper.size() && isSpace(upper[start]))
        ++start;
    std::size_t end = start;
    while (end < upper.size() && !isSpace(upper[end]) && upper[end] != ';')
        ++end;
    return upper.substr(start, end - start);
}

bool skipBlock(Lines& in) {
    std::string line;
    while (readLine(in, line)) {
        if (endsBlock(line))
            return true;
    }
    return false;
}

// For key NTAX, "NTAX = 12;" has the equals sign at 5 and the value from 7 up to the semicolon at
// 9, giving "12". The result points into line. A missing key, a missing equals sign and an empty
// value all give an empty view.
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
