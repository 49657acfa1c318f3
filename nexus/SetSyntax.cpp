/*
 * Turns the text of one set command into column ranges. SetTokens cuts the text into words, quoted
 * words and punctuation with one token of lookahead; readHead takes the name and the '=', and
 * SetItems then reads the columns from the same token stream, so the order of the calls is the
 * order of the text. Problems travel up as strings, empty meaning success, and the first one ends
 * the parse. The name and ranges read before a problem stay in the caller's set, so the returned
 * string decides whether that set is usable.
 */
#include "nexus/SetSyntax.h"

#include "nexus/Scanner.h"

#include <limits>
#include <set>

namespace Zent::Nexus {

namespace {

// The punctuation that parts the words of a set command.
constexpr std::string_view setPunctuation = "=,:-\\()*";

// Quoted words are kept apart from plain ones because quoting turns off the special meaning of
// digits and '.': 7 is a column, '7' in apostrophes is a set name. A default token is the End.
struct Token {
    enum class Kind { Word, Quoted, Punctuation, End };
    Kind kind = Kind::End;
    std::string text;

    bool is(char c) const { return kind == Kind::Punctuation && text[0] == c; }
    bool isName() const { return kind == Kind::Word || kind == Kind::Quoted; }
};

// ahead holds the next token from construction on, so peek costs nothing and take returns it and
// reads one further. The text is only viewed and must outlive the object.
class SetTokens {
public:
    explicit SetTokens(std::string_view text) : text(text) { advance(); }

    const Token& peek() const { return ahead; }
    Token take() {
        Token taken = std::move(ahead);
        advance();
        return taken;
    }
    bool takeIf(char c) {
        if (!ahead.is(c))
            return false;
        advance();
        return true;
    }

private:
    void advance();
    void readQuoted();

    std::string_view text;
    std::size_t at = 0;
    Token ahead;
};

// Leaves the next token in ahead and at just behind it. At the end of the text the token stays an
// End, so further calls give End again.
void SetTokens::advance() {
    while (at < text.size() && isSpace(text[at]))
        ++at;
    ahead = Token();
    if (at == text.size())
        return;
    if (text[at] == '\'')
        return readQuoted();
    if (setPunctuation.find(text[at]) != std::string_view::npos) {
        ahead = {Token::Kind::Punctuation, std::string(1, text[at++])};
        return;
    }
    std::size_t end = at;
    while (end < text.size() && !isSpace(text[end]) && text[end] != '\'' &&
           setPunctuation.find(text[end]) == std::string_view::npos)
        ++end;
    ahead = {Token::Kind::Word, std::string(text.substr(at, end - at))};
    at = end;
}

// A doubled apostrophe inside the quotes is one; the word ends at the closing one.
void SetTokens::readQuoted() {
    ahead.kind = Token::Kind::Quoted;
    for (++at; at < text.size(); ++at) {
        if (text[at] != '\'')
            ahead.text += text[at];
        else if (at + 1 < text.size() && text[at + 1] == '\'')
            ahead.text += text[++at];
        else
            break;
    }
    ++at;
}

// Takes copies because both are folded in place; only the letters a to z are folded.
bool sameName(std::string a, std::string b) {
    toUpper(a);
    toUpper(b);
    return a == b;
}

bool isNumber(const Token& token) {
    if (token.kind != Token::Kind::Word)
        return false;
    for (char c : token.text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Digits beyond any column stay beyond it: the value saturates.
std::uint32_t numberOf(const std::string& digits) {
    // The sum is made in 64 bits, where ten times the 32-bit maximum still fits, and is capped
    // after each digit, so it cannot wrap round to a small, valid-looking column.
    constexpr std::uint64_t most = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    for (char c : digits)
        value = std::min<std::uint64_t>(most, value * 10 + static_cast<unsigned>(c - '0'));
    return static_cast<std::uint32_t>(value);
}

// The items after '=' of one set, up to the end of the text or a ',' that ends a part.
class SetItems {
public:
    SetItems(SetTokens& tokens, std::uint32_t nchar, const std::vector<CharacterSet>& known)
        : tokens(tokens), nchar(nchar), known(known) {}

    std::string read(bool commaEndsSet, std::vector<ColumnRange>& ranges);

private:
    std::string readItem();
    std::string readRange();
    std::string readColumn(std::uint32_t& column);
    std::string readSetName();
    void add(const ColumnRange& range);

    SetTokens& tokens;
    std::uint32_t nchar;
    const std::vector<CharacterSet>& known;
    std::vector<ColumnRange>* out = nullptr;
    std::set<ColumnRange> held;
};

// Appends to ranges until the text ends, an item fails or, with commaEndsSet, a ',' comes up; that
// ',' is left for the caller, who needs it to tell whether another part follows.
std::string SetItems::read(bool commaEndsSet, std::vector<ColumnRange>& ranges) {
    out = &ranges;
    // One SetItems reads all parts of a partition, so the ranges seen in one part must not
    // suppress the same ranges in the next.
    held.clear();
    while (tokens.peek().kind != Token::Kind::End) {
        if (tokens.peek().is(',')) {
            if (commaEndsSet)
                break;
            tokens.take();
            continue;
        }
        std::string problem = readItem();
        if (!problem.empty())
            return problem;
    }
    return ranges.empty() ? "it holds no columns" : std::string();
}

// Numbers and '.' are tested before names, since a plain word of digits is also a name to isName.
std::string SetItems::readItem() {
    const Token& next = tokens.peek();
    if (isNumber(next) || (next.kind == Token::Kind::Word && next.text == "."))
        return readRange();
    if (next.isName())
        return readSetName();
    return "unexpected '" + next.text + "'";
}

// Reads a, a-b, a\s or a-b\s. With nchar 900, "301-.\3" gives first 301, last 900 and stride 3.
// The range is added only when every piece of it has passed.
std::string SetItems::readRange() {
    ColumnRange range;
    std::string problem = readColumn(range.first);
    // A lone column is a range that ends where it starts: 7 becomes 7-7.
    range.last = range.first;
    if (problem.empty() && tokens.takeIf('-'))
        problem = readColumn(range.last);
    if (problem.empty() && range.last < range.first)
        problem = "the range " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                  " runs backwards";
    if (problem.empty() && tokens.takeIf('\\')) {
        if (!isNumber(tokens.peek()))
            return "a stride after '\\' is no number";
        range.stride = numberOf(tokens.take().text);
        if (range.stride == 0)
            problem = "a stride of 0";
    }
    if (problem.empty())
        add(range);
    return problem;
}

std::string SetItems::readColumn(std::uint32_t& column) {
    Token token = tokens.take();
    if (token.kind == Token::Kind::Word && token.text == ".") {
        column = nchar;
        return std::string();
    }
    if (!isNumber(token))
        return "'" + token.text + "' is no column";
    column = numberOf(token.text);
    if (column == 0)
        return "column 0: columns count from 1";
    // A number that saturated in numberOf is caught here as well, unless nchar is itself the
    // 32-bit maximum.
    if (column > nchar)
        return "column " + token.text + " is past NCHAR=" + std::to_string(nchar);
    return std::string();
}

// Copies the ranges of the named set, so the result does not refer back to it. Known sets are
// searched before ALL, so a set the file itself calls "all" takes precedence.
std::string SetItems::readSetName() {
    std::string name = tokens.take().text;
    for (const CharacterSet& set : known)
        if (sameName(set.name, name)) {
            for (const ColumnRange& range : set.ranges)
                add(range);
            return std::string();
        }
    if (sameName(name, "ALL")) {
        add({1, nchar, 1});
        return std::string();
    }
    return "unknown set name '" + name + "'";
}

// Drops a range equal to one already held, while out keeps the order of first mention. Ranges that
// merely overlap, such as 1-10 and 5-10, are both kept.
void SetItems::add(const ColumnRange& range) {
    if (held.insert(range).second)
        out->push_back(range);
}

// "[*] name [(...)] =": the name goes to name; a VECTOR form is not read.
std::string readHead(SetTokens& tokens, std::string& name) {
    tokens.takeIf('*');
    if (!tokens.peek().isName())
        return "it has no name";
    // The name is stored before the rest is checked, so that a message about a later problem can
    // still name the set.
    name = tokens.take().text;
    if (tokens.takeIf('(')) {
        while (tokens.peek().isName()) {
            if (sameName(tokens.take().text, "VECTOR"))
                return "the VECTOR form is not read";
        }
        if (!tokens.takeIf(')'))
            return "'(' without ')'";
    }
    if (!tokens.takeIf('='))
        return "no '=' after the name";
    return std::string();
}

// Reads "name: columns" and stops before the ',' or at the end of the text. A part without columns
// is a problem, and it makes the whole partition fail.
std::string readPart(SetItems& items, SetTokens& tokens, CharacterSet& part) {
    if (!tokens.peek().isName())
        return "a part has no name";
    part.name = tokens.take().text;
    if (!tokens.takeIf(':'))
        return "no ':' after the part '" + part.name + "'";
    std::string problem = items.read(true, part.ranges);
    return problem.empty() ? problem : "the part '" + part.name + "': " + problem;
}

} // namespace

std::string parseCharset(std::string_view text, std::uint32_t nchar,
                         const std::vector<CharacterSet>& known, CharacterSet& set) {
    SetTokens tokens(text);
    std::string problem = readHead(tokens, set.name);
    if (!problem.empty())
        return problem;
    SetItems items(tokens, nchar, known);
    // Commas only part the items here, so "1-3, 7" is one set of two ranges.
    return items.read(false, set.ranges);
}

std::string parseCharpartition(std::string_view text, std::uint32_t nchar,
                               const std::vector<CharacterSet>& known,
                               CharacterPartition& partition) {
    SetTokens tokens(text);
    std::string problem = readHead(tokens, partition.name);
    SetItems items(tokens, nchar, known);
    // A ',' after a part demands another one: "p = a: 1-3," fails on its second round because no
    // part name follows.
    while (problem.empty()) {
        partition.parts.emplace_back();
        problem = readPart(items, tokens, partition.parts.back());
        if (!problem.empty() || !tokens.takeIf(','))
            break;
    }
    return problem;
}

} // namespace Zent::Nexus
