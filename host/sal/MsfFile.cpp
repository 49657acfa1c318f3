#include "MsfFile.h"

#include "LineFile.h"
#include "ZentSal/SeqArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include <emmintrin.h>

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
StatedType typeLetter(std::string_view header, std::size_t at) {
    at = header.find("Type:", at);
    if (at == std::string_view::npos)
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
    long nameLine = 0;
    std::int64_t statedLength = 0;
    std::int64_t statedCheck = 0;
    CheckValue check;
    // Gaps were added after the residues to reach the alignment's length.
    bool padded = false;
};

// The weights of 16 characters from any place in the cycle.
struct WeightTable {
    std::int16_t weight[weightCycle + 16];

    constexpr WeightTable() : weight{} {
        for (int i = 0; i < weightCycle + 16; ++i)
            weight[i] = static_cast<std::int16_t>(i % weightCycle + 1);
    }
};

constexpr WeightTable weights;

// How far whole-vector stores may write past the residues they keep.
constexpr std::size_t vectorOvershoot = 16;

// Of the 16 bytes from p, the ones before end.
unsigned validBytes(const char* p, const char* end) {
    return end - p >= 16 ? 0xffffu : (1u << (end - p)) - 1;
}

__m128i load16(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void store16(char* p, __m128i bytes) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bytes);
}

// The sum of 16 values times their weights from place, into four lanes.
__m128i weighted(__m128i values, int place) {
    const __m128i zero = _mm_setzero_si128();
    const auto* weight = reinterpret_cast<const __m128i*>(weights.weight + place);
    return _mm_add_epi32(
        _mm_madd_epi16(_mm_unpacklo_epi8(values, zero), _mm_loadu_si128(weight)),
        _mm_madd_epi16(_mm_unpackhi_epi8(values, zero), _mm_loadu_si128(weight + 1)));
}

// All ones where a byte of the 16 is a blank: a control character, ' ' or 127.
__m128i blanksOf(__m128i bytes) {
    return _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ')), bytes),
                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8(127)));
}

// Moves the bytes of [p, end) that are no blanks to `to`, 16 bytes at a time, each run of
// them with a store of its own; gives where they end and, in high, the bytes above 127.
// Each step stands on its own, so that none waits for the end of a run before it.
char* moveKept(const char* p, const char* end, char* to, unsigned& high) {
    for (; p < end; p += 16) {
        __m128i bytes = load16(p);
        unsigned kept =
            ~static_cast<unsigned>(_mm_movemask_epi8(blanksOf(bytes))) & validBytes(p, end);
        high |= static_cast<unsigned>(_mm_movemask_epi8(bytes)) & kept;
        if (kept == 0xffffu) {
            store16(to, bytes);
            to += 16;
            continue;
        }
        while (kept) {
            int start = __builtin_ctz(kept);
            int run = __builtin_ctz(~(kept >> start));
            store16(to, load16(p + start));
            to += run;
            kept &= ~0u << (start + run);
        }
    }
    return to;
}

// Adds the check values of the bytes of [from, to), as the file holds them, and stores them
// again with their gaps as '-'; place is the weight of the first, less one. Reads and writes
// up to 15 bytes past to.
std::int64_t checkAndMarkGaps(char* from, const char* to, int& place) {
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    std::int64_t sum = 0;
    while (from < to) {
        __m128i total = _mm_setzero_si128();
        // Below 2^31 in every lane: 64 steps of values under 128 times weights up to 57.
        for (int round = 0; round < 64 && from < to; ++round, from += 16) {
            __m128i bytes = load16(from);
            const auto count = static_cast<int>(std::min<std::ptrdiff_t>(to - from, 16));
            __m128i kept = _mm_and_si128(bytes, _mm_cmpgt_epi8(_mm_set1_epi8(char(count)), index));
            __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(kept, _mm_set1_epi8('a' - 1)),
                                          _mm_cmplt_epi8(kept, _mm_set1_epi8('z' + 1)));
            __m128i value = _mm_sub_epi8(kept, _mm_and_si128(lower, _mm_set1_epi8('a' - 'A')));
            total = _mm_add_epi32(total, weighted(value, place));
            place += count;
            place -= place >= weightCycle ? weightCycle : 0;
            __m128i gap = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')),
                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8('~')));
            store16(from, _mm_or_si128(_mm_and_si128(gap, _mm_set1_epi8('-')),
                                       _mm_andnot_si128(gap, bytes)));
        }
        alignas(16) std::int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), total);
        sum += std::int64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    }
    return sum;
}

// Moves the residues of [p, end) to out without the blanks between groups, gaps as '-', and
// adds their check values. Reads and writes whole vectors: p may read 15 bytes past end, out
// takes 16 bytes past what it keeps. Without negative values one remainder at the end gives
// the remainder after every character, since the sum only grows; false, with check
// untouched, when a byte above 127 needs the exact way.
bool moveAndCheck(const char* p, const char* end, char*& out, CheckValue& check) {
    unsigned high = 0;
    char* to = moveKept(p, end, out, high);
    if (high)
        return false;
    int place = check.weight - 1;
    std::int64_t sum = check.sum + checkAndMarkGaps(out, to, place);
    out = to;
    check = {sum % checkModulus, place + 1};
    return true;
}

// The same one byte at a time, for residues with bytes above 127: they count negatively,
// and the remainder follows every character.
void moveAndCheckExactly(const char* p, const char* end, char*& out, CheckValue& check) {
    for (; p != end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        *out = tables.stored[c];
        out += tables.taken[c];
        if (tables.taken[c])
            check.add(tables.checkValue[c]);
    }
}

// The check value over the residues without their gaps, as some tools state it.
std::int64_t checkWithoutGaps(std::string_view residues) {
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
    bool nextTextLine(const char* where);
    void readHeader();
    void readNameLines();
    void readNameLine(std::size_t at);
    void readBlocks();
    void addResidues(std::size_t index, const char* p, const char* end);
    bool isPositionLine(std::string_view firstToken, std::size_t expected) const;
    std::size_t findSequence(std::string_view name, std::size_t expected);
    void padShortSequences();
    void checkSequences() const;
    std::int64_t numberAfter(std::string_view label, std::size_t& at, std::string_view name);

    [[noreturn]] void failAtLine(const std::string& what) const;
    [[noreturn]] void fail(const std::string& what) const;

    std::string path;
    LineFile file;
    std::string_view line;
    long lineNumber = 0;
    StatedType type = StatedType::None;
    // The number after "MSF:", -1 when there is none.
    std::int64_t statedColumns = -1;
    MsfContent content;
    // What is known of each record of content while it is read.
    std::vector<SequenceState> sequences;
    // A residue line without its blanks where its row has no room for it as it stands.
    std::vector<char> lineResidues;
    std::unordered_map<std::string_view, std::size_t> byName;
};

MsfParser::MsfParser(const std::string& path) : path(path) {
    if (!file.open(path))
        throw ArchiveError("Cannot open the sequence archive " + path);
}

void MsfParser::fail(const std::string& what) const {
    throw ArchiveError(path + ": " + what);
}

// At the end of the file, the last line; an empty file ends in its first.
void MsfParser::failAtLine(const std::string& what) const {
    fail("line " + std::to_string(std::max(lineNumber, 1L)) + ": " + what);
}

std::size_t skipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// The next line without its line end (LF, CR LF or CR); false at the end of the file.
bool MsfParser::nextLine() {
    if (!file.next(line)) {
        if (file.lineTooLong()) {
            ++lineNumber;
            failAtLine("longer than " + std::to_string(LineFile::unsizedLineCap) +
                       " bytes without a line end");
        }
        if (file.inputTooLong())
            fail("input longer than " + std::to_string(LineFile::unsizedInputCap) +
                 " bytes, the most read from a pipe or device");
        if (file.hasError())
            fail("read error after line " + std::to_string(lineNumber));
        return false;
    }
    ++lineNumber;
    return true;
}

// The same for the lines up to "//": text, so a NUL byte there shows the input is none of
// ours, and it is refused at once rather than searched to its end for a header. A name may
// hold one, so a "Name:" line is let through.
bool MsfParser::nextTextLine(const char* where) {
    if (!nextLine())
        return false;
    bool nameLine = line.compare(skipBlanks(line, 0), 5, "Name:") == 0;
    if (!nameLine && std::memchr(line.data(), '\0', line.size()))
        failAtLine(std::string("a NUL byte ") + where);
    return true;
}

MsfContent MsfParser::parse() {
    readHeader();
    readNameLines();
    readBlocks();
    padShortSequences();
    checkSequences();
    content.type = type;
    return std::move(content);
}

// The digits of a number from at, the value kept finite; -1 when no digit stands there.
std::int64_t digitsAt(std::string_view text, std::size_t& at) {
    if (at >= text.size() || !isDigit(text[at]))
        return -1;
    std::int64_t value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at)
        value = std::min(value * 10 + (text[at] - '0'), numberCap);
    return value;
}

void MsfParser::readHeader() {
    StatedType formatLineType = StatedType::None;
    while (nextTextLine("ahead of the header line")) {
        if (line.compare(0, 23, "!!NA_MULTIPLE_ALIGNMENT") == 0)
            formatLineType = StatedType::Nucleic;
        else if (line.compare(0, 23, "!!AA_MULTIPLE_ALIGNMENT") == 0)
            formatLineType = StatedType::Protein;
        std::size_t msf = line.find("MSF:");
        if (msf == std::string_view::npos || line.find("..", msf + 4) == std::string_view::npos)
            continue;
        type = agreedType(formatLineType, typeLetter(line, msf + 4));
        std::size_t at = skipBlanks(line, msf + 4);
        statedColumns = digitsAt(line, at);
        return;
    }
    failAtLine("not an MSF file (no header line holding \"MSF:\" and \"..\")");
}

void MsfParser::readNameLines() {
    while (nextTextLine("among the \"Name:\" lines")) {
        std::size_t at = skipBlanks(line, 0);
        if (line.compare(at, 2, "//") == 0) {
            if (sequences.empty())
                failAtLine("no \"Name:\" line before \"//\"");
            return;
        }
        if (line.compare(at, 5, "Name:") == 0)
            readNameLine(at + 5);
    }
    failAtLine("no \"//\" line after the header");
}

std::int64_t MsfParser::numberAfter(std::string_view label, std::size_t& at,
                                    std::string_view name) {
    std::size_t found = line.find(label, at);
    if (found == std::string_view::npos)
        failAtLine("no " + std::string(label) + " for sequence \"" + std::string(name) + "\"");
    at = skipBlanks(line, found + label.size());
    bool negative = at < line.size() && line[at] == '-';
    if (negative || (at < line.size() && line[at] == '+'))
        ++at;
    std::int64_t value = digitsAt(line, at);
    if (value < 0)
        failAtLine("no number after " + std::string(label) + " for sequence \"" +
                   std::string(name) + "\"");
    return negative ? -value : value;
}

void MsfParser::readNameLine(std::size_t at) {
    at = skipBlanks(line, at);
    std::size_t end = at;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    std::string_view name = line.substr(at, end - at);
    // "Len:" right after "Name:" stands for a missing name, unless a "Len:" of its own
    // follows: a sequence may be called "Len:".
    if (name.empty() || (name == "Len:" && line.find("Len:", end) == std::string_view::npos))
        failAtLine("\"Name:\" line without a name");
    content.records.emplace_back();
    content.records.back().name = std::string(name);
    SequenceState state;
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
    bool onlyToken = line.find_first_not_of(" \t\v\f", tokenEnd) == std::string_view::npos;
    return digit && !(onlyToken && firstToken == content.records[expected].name);
}

// The sequence a residue line names: the tools write each block's lines in the order of
// the "Name:" lines, so the expected one is tried first.
std::size_t MsfParser::findSequence(std::string_view name, std::size_t expected) {
    if (name == content.records[expected].name)
        return expected;
    if (byName.empty()) {
        for (std::size_t i = sequences.size(); i-- > 0;)
            byName[content.records[i].name] = i;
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
    for (std::size_t i = 0; i < sequences.size(); ++i)
        content.records[i].residues.reserve(static_cast<std::size_t>(std::max<std::int64_t>(
                                                0, std::min(sequences[i].statedLength, share))) +
                                            vectorOvershoot);
    std::size_t expected = 0;
    while (nextLine()) {
        std::size_t at = skipBlanks(line, 0);
        if (at == line.size()) {
            expected = 0;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        std::string_view token = line.substr(at, end - at);
        if (isPositionLine(token, expected)) {
            expected = 0;
            continue;
        }
        std::size_t index = findSequence(token, expected);
        addResidues(index, line.data() + end, line.data() + line.size());
        expected = index + 1 == sequences.size() ? 0 : index + 1;
    }
}

// Some files state a sequence shorter than the alignment beside it ("Len: 93" under
// "MSF: 99") and end its rows early; such a sequence is the alignment's row with gaps after
// its last residue, where at least one sequence fills the stated columns. The gaps added
// never outnumber the bytes of the file, which bounds what a header can make us allocate.
void MsfParser::padShortSequences() {
    std::int64_t longest = 0;
    for (const MsfRecord& record : content.records)
        longest = std::max(longest, static_cast<std::int64_t>(record.residues.size()));
    if (statedColumns != longest)
        return;
    std::int64_t gaps = 0;
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        auto length = static_cast<std::int64_t>(content.records[i].residues.size());
        if (length == sequences[i].statedLength)
            gaps += longest - length;
    }
    if (gaps > file.consumed())
        fail(std::to_string(gaps) +
             " gaps would fill the sequences shorter than MSF: " + std::to_string(longest) +
             ", more than the file's " + std::to_string(file.consumed()) + " bytes");
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        SequenceState& state = sequences[i];
        ResidueBuffer& residues = content.records[i].residues;
        state.padded = state.statedLength < longest &&
                       static_cast<std::int64_t>(residues.size()) == state.statedLength;
        if (state.padded)
            residues.append(static_cast<std::size_t>(longest) - residues.size(), '-');
    }
}

// Adds the residues of [p, end) to a sequence and their check values to its own: straight
// into its row where the room left takes the whole line and the stores past it, else through
// a buffer, as for the last line of a row reserved to its stated length.
void MsfParser::addResidues(std::size_t index, const char* p, const char* end) {
    ResidueBuffer& row = content.records[index].residues;
    std::size_t room = static_cast<std::size_t>(end - p) + vectorOvershoot;
    bool direct = row.roomLeft() >= room;
    if (!direct && lineResidues.size() < room)
        lineResidues.resize(room);
    char* from = direct ? row.end() : lineResidues.data();
    char* to = from;
    CheckValue& check = sequences[index].check;
    if (!moveAndCheck(p, end, to, check))
        moveAndCheckExactly(p, end, to, check);
    if (direct)
        row.grownTo(to);
    else
        row.append(from, static_cast<std::size_t>(to - from));
}

void MsfParser::checkSequences() const {
    const std::size_t columns = content.records.front().residues.size();
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        const SequenceState& state = sequences[i];
        const MsfRecord& record = content.records[i];
        std::string sequence =
            "sequence \"" + record.name + "\" (line " + std::to_string(state.nameLine) + ")";
        std::string_view residues = record.residues.view();
        auto length = static_cast<std::int64_t>(residues.size());
        if (length != state.statedLength && !state.padded)
            fail(sequence + ": Len: " + std::to_string(state.statedLength) + " in the header, " +
                 std::to_string(length) + " residues in the blocks");
        // The sequences are the rows of one alignment.
        if (residues.size() != columns)
            fail(sequence + ": " + std::to_string(length) + " residues, the first sequence " +
                 std::to_string(columns));
        if (state.check.sum != state.statedCheck && checkWithoutGaps(residues) != state.statedCheck)
            fail(sequence + ": Check: " + std::to_string(state.statedCheck) +
                 " in the header, the residues give " + std::to_string(state.check.sum));
    }
}

} // namespace

char* ResidueBuffer::room(std::size_t more) {
    std::size_t needed = count + more;
    if (needed > capacity)
        reserve(std::max(needed, capacity + capacity / 2));
    return bytes.get() + count;
}

void ResidueBuffer::reserve(std::size_t wanted) {
    if (wanted <= capacity)
        return;
    std::unique_ptr<char[]> grown(new char[wanted]);
    if (count)
        std::memcpy(grown.get(), bytes.get(), count);
    bytes = std::move(grown);
    capacity = wanted;
}

// An empty line may come before any room was made: no copy to or from a null pointer.
void ResidueBuffer::append(const char* from, std::size_t more) {
    if (more == 0)
        return;
    std::memcpy(room(more), from, more);
    count += more;
}

void ResidueBuffer::append(std::size_t more, char c) {
    if (more == 0)
        return;
    std::memset(room(more), c, more);
    count += more;
}

MsfContent readMsf(const std::string& path) {
    return MsfParser(path).parse();
}

} // namespace Sal
