#include "MsfFile.h"

#include "LineFile.h"
#include "ZentSal/SeqArchive.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace Sal {

namespace {

constexpr std::int64_t checkModulus = 10000;
constexpr int weightCycle = 57;
// Stated numbers are compared, never used to size anything; this only keeps them finite.
constexpr std::int64_t numberCap = std::int64_t(1) << 48;

// Per byte value, what it adds in a residue line, so that the loop over a line takes no
// branch on the data: blanks separate groups and add nothing; gaps ('.', '~', '-') are
// stored as '-'. The check value counts every other byte as it stands, the letters a to z
// as upper case and bytes above 127 negatively.
struct ByteTables {
    char stored[256];
    unsigned char taken[256]; // 1 unless a blank
    int checkValue[256];      // 0 for a blank

    constexpr ByteTables() : stored{}, taken{}, checkValue{} {
        for (int c = 0; c < 256; ++c) {
            bool blank = c <= ' ' || c == 127;
            bool gap = c == '.' || c == '~' || c == '-';
            int upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
            stored[c] = static_cast<char>(gap ? '-' : c);
            taken[c] = !blank;
            checkValue[c] = blank ? 0 : upper < 128 ? upper : upper - 256;
        }
    }
};

constexpr ByteTables tables;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The type the header line's "Type:" letter states (N or P), searched from at.
StatedType typeLetter(const std::string& header, std::size_t at) {
    at = header.find("Type:", at);
    if (at == std::string::npos)
        return StatedType::None;
    at += 5;
    while (at < header.size() && isBlank(header[at]))
        ++at;
    char letter = at < header.size() ? header[at] : ' ';
    if (letter == 'N' || letter == 'n')
        return StatedType::Nucleic;
    if (letter == 'P' || letter == 'p')
        return StatedType::Protein;
    return StatedType::None;
}

// A file may state its type twice, in a "!!NA_MULTIPLE_ALIGNMENT" or "!!AA_..." line and
// in the "Type:" letter. Some tools write a wrong letter after a right format line; where
// the two disagree, the file states nothing and its residues decide.
StatedType agreedType(StatedType formatLine, StatedType letter) {
    if (formatLine == StatedType::None)
        return letter;
    if (letter == StatedType::None)
        return formatLine;
    return formatLine == letter ? letter : StatedType::None;
}

// A check value under construction: each character's value times its weight, the weights
// running 1..57 and starting over, the sum kept as the remainder of truncating division by
// 10000 after every character.
struct CheckValue {
    std::int64_t sum = 0;
    int weight = 1;

    void add(int value) {
        sum = (sum + weight * value) % checkModulus;
        weight = weight == weightCycle ? 1 : weight + 1;
    }
};

// One sequence as it is being read: the values its "Name:" line states, the residues the
// blocks have delivered so far and the check value over them as they stand, gaps included.
struct SequenceState {
    MsfRecord record;
    long nameLine = 0;
    std::int64_t statedLength = 0;
    std::int64_t statedCheck = 0;
    CheckValue check;
};

// Adds the residues of [p, end) to a sequence. Without negative byte values the remainder
// can be taken once per call: a sum of non-negative terms that starts above -10000 gives the
// same remainder either way. With them the remainder follows every character. Returns false
// when a negative value was met on the quick path, so the caller can redo the run exactly.
template <bool exact> bool addResidues(SequenceState& state, const char* p, const char* end) {
    std::string& residues = state.record.residues;
    std::size_t before = residues.size();
    residues.resize(before + (end - p));
    char* out = &residues[before];
    std::int64_t sum = state.check.sum;
    int weight = state.check.weight;
    unsigned high = 0;
    for (; p != end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        high |= c;
        *out = tables.stored[c];
        out += tables.taken[c];
        sum += weight * tables.checkValue[c];
        if constexpr (exact)
            sum %= checkModulus;
        weight += tables.taken[c];
        weight = weight > weightCycle ? 1 : weight;
    }
    residues.resize(out - residues.data());
    if (!exact && (high & 0x80)) {
        residues.resize(before);
        return false;
    }
    state.check = {sum % checkModulus, weight};
    return true;
}

// The check value over the residues without their gaps, as some tools state it.
std::int64_t checkWithoutGaps(const std::string& residues) {
    CheckValue check;
    for (char c : residues) {
        if (c != '-')
            check.add(tables.checkValue[static_cast<unsigned char>(c)]);
    }
    return check.sum;
}

// Reads the layouts the tools of the field write: any text before the header line (the one
// holding "MSF:" and ".."), "Name:" lines up to the "//" line, then blocks of residue lines
// headed by the sequence's name, with or without a line of column positions above them.
class MsfParser {
public:
    explicit MsfParser(const std::string& path);
    MsfContent parse();

private:
    bool nextLine();
    void readHeader();
    void readNameLines();
    void readNameLine(std::size_t at);
    void readBlocks();
    bool isPositionLine(std::string_view firstToken, std::size_t expected) const;
    std::size_t findSequence(std::string_view name, std::size_t expected);
    void checkSequences() const;
    std::int64_t numberAfter(std::string_view label, std::size_t& at, std::string_view name);

    [[noreturn]] void failAtLine(const std::string& what) const;
    [[noreturn]] void fail(const std::string& what) const;

    std::string path;
    LineFile file;
    std::string line;
    long lineNumber = 0;
    StatedType type = StatedType::None;
    std::vector<SequenceState> sequences;
    std::unordered_map<std::string_view, std::size_t> byName;
};

MsfParser::MsfParser(const std::string& path) : path(path) {
    if (!file.open(path))
        throw ArchiveError("Cannot open the sequence archive " + path);
}

void MsfParser::fail(const std::string& what) const {
    throw ArchiveError(path + ": " + what);
}

void MsfParser::failAtLine(const std::string& what) const {
    fail("line " + std::to_string(lineNumber) + ": " + what);
}

// The next line without its line end (LF, CR LF or CR); false at the end of the file.
bool MsfParser::nextLine() {
    if (!file.next(line)) {
        if (file.hasError())
            fail("read error after line " + std::to_string(lineNumber));
        return false;
    }
    ++lineNumber;
    return true;
}

MsfContent MsfParser::parse() {
    readHeader();
    readNameLines();
    readBlocks();
    checkSequences();
    MsfContent content;
    content.type = type;
    content.records.reserve(sequences.size());
    for (SequenceState& state : sequences)
        content.records.push_back(std::move(state.record));
    return content;
}

void MsfParser::readHeader() {
    StatedType formatLineType = StatedType::None;
    while (nextLine()) {
        if (line.compare(0, 23, "!!NA_MULTIPLE_ALIGNMENT") == 0)
            formatLineType = StatedType::Nucleic;
        else if (line.compare(0, 23, "!!AA_MULTIPLE_ALIGNMENT") == 0)
            formatLineType = StatedType::Protein;
        std::size_t msf = line.find("MSF:");
        if (msf == std::string::npos || line.find("..", msf + 4) == std::string::npos)
            continue;
        type = agreedType(formatLineType, typeLetter(line, msf + 4));
        return;
    }
    fail("not an MSF file (no header line holding \"MSF:\" and \"..\")");
}

void MsfParser::readNameLines() {
    while (nextLine()) {
        std::size_t at = 0;
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (line.compare(at, 2, "//") == 0) {
            if (sequences.empty())
                failAtLine("no \"Name:\" line before \"//\"");
            return;
        }
        if (line.compare(at, 5, "Name:") == 0)
            readNameLine(at + 5);
    }
    fail("no \"//\" line after the header");
}

std::int64_t MsfParser::numberAfter(std::string_view label, std::size_t& at,
                                    std::string_view name) {
    std::string_view text(line);
    std::size_t found = text.find(label, at);
    if (found == std::string_view::npos)
        failAtLine("no " + std::string(label) + " for sequence \"" + std::string(name) + "\"");
    at = found + label.size();
    while (at < text.size() && isBlank(text[at]))
        ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (negative || (at < text.size() && text[at] == '+'))
        ++at;
    if (at >= text.size() || !isDigit(text[at]))
        failAtLine("no number after " + std::string(label) + " for sequence \"" +
                   std::string(name) + "\"");
    std::int64_t value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at)
        value = std::min(value * 10 + (text[at] - '0'), numberCap);
    return negative ? -value : value;
}

void MsfParser::readNameLine(std::size_t at) {
    while (at < line.size() && isBlank(line[at]))
        ++at;
    std::size_t end = at;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    std::string_view name = std::string_view(line).substr(at, end - at);
    // "Len:" right after "Name:" stands for a missing name, unless a "Len:" of its own
    // follows: a sequence may be called "Len:".
    if (name.empty() || (name == "Len:" && line.find("Len:", end) == std::string::npos))
        failAtLine("\"Name:\" line without a name");
    SequenceState state;
    state.record.name = std::string(name);
    state.nameLine = lineNumber;
    state.statedLength = numberAfter("Len:", end, name);
    state.statedCheck = numberAfter("Check:", end, name);
    sequences.push_back(std::move(state));
}

// A line of column numbers above a block: digits and blanks only. A line holding just the
// name of the sequence expected next is that sequence's (empty) residue line instead.
bool MsfParser::isPositionLine(std::string_view firstToken, std::size_t expected) const {
    bool digit = false;
    for (char c : line) {
        if (isDigit(c))
            digit = true;
        else if (!isBlank(c))
            return false;
    }
    std::size_t tokenEnd = firstToken.data() - line.data() + firstToken.size();
    bool onlyToken = line.find_first_not_of(" \t\v\f", tokenEnd) == std::string::npos;
    return digit && !(onlyToken && firstToken == sequences[expected].record.name);
}

// The sequence a residue line names: the tools write each block's lines in the order of
// the "Name:" lines, so the expected one is tried first.
std::size_t MsfParser::findSequence(std::string_view name, std::size_t expected) {
    if (name == sequences[expected].record.name)
        return expected;
    if (byName.empty()) {
        for (std::size_t i = sequences.size(); i-- > 0;)
            byName[sequences[i].record.name] = i;
    }
    auto found = byName.find(name);
    if (found == byName.end())
        failAtLine("sequence \"" + std::string(name) + "\" is not named in the header");
    return found->second;
}

void MsfParser::readBlocks() {
    // The blocks hold about a share of the rest of the file per sequence; reserving no
    // more than that bounds memory whatever the header states.
    std::int64_t share = file.remaining() / static_cast<std::int64_t>(sequences.size());
    for (SequenceState& state : sequences)
        state.record.residues.reserve(
            std::max<std::int64_t>(0, std::min(state.statedLength, share)));
    std::size_t expected = 0;
    while (nextLine()) {
        std::size_t at = 0;
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at == line.size()) {
            expected = 0;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        std::string_view token = std::string_view(line).substr(at, end - at);
        if (isPositionLine(token, expected)) {
            expected = 0;
            continue;
        }
        std::size_t index = findSequence(token, expected);
        SequenceState& state = sequences[index];
        const char* from = line.data() + end;
        const char* to = line.data() + line.size();
        if (!addResidues<false>(state, from, to))
            addResidues<true>(state, from, to);
        expected = index + 1 == sequences.size() ? 0 : index + 1;
    }
}

void MsfParser::checkSequences() const {
    for (const SequenceState& state : sequences) {
        std::string sequence =
            "sequence \"" + state.record.name + "\" (line " + std::to_string(state.nameLine) + ")";
        auto length = static_cast<std::int64_t>(state.record.residues.size());
        if (length != state.statedLength)
            fail(sequence + ": Len: " + std::to_string(state.statedLength) + " in the header, " +
                 std::to_string(length) + " residues in the blocks");
        // The sequences are the rows of one alignment.
        const std::size_t columns = sequences.front().record.residues.size();
        if (state.record.residues.size() != columns)
            fail(sequence + ": " + std::to_string(length) + " residues, the first sequence " +
                 std::to_string(columns));
        if (state.check.sum != state.statedCheck &&
            checkWithoutGaps(state.record.residues) != state.statedCheck)
            fail(sequence + ": Check: " + std::to_string(state.statedCheck) +
                 " in the header, the residues give " + std::to_string(state.check.sum));
    }
}

} // namespace

MsfContent readMsf(const std::string& path) {
    return MsfParser(path).parse();
}

} // namespace Sal
