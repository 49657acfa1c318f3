#include "msf/MSFWriter.h"

#include "common/FileNames.h"
#include "common/HostObjects.h"
#include "msf/MSFClock.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <emmintrin.h>

namespace Zent::Msf {

namespace {

constexpr std::size_t blockWidth = 50;
constexpr std::size_t groupWidth = 10;

bool isNucleic(const boost::shared_ptr<Vorn::Sequence>& sequence) {
    return sequence && (sequence->isDNA() || sequence->isRNA());
}

// What a character counts in a check value before its weight: a to z as upper case, bytes
// above 127 as negative numbers.
int checkValue(char c) {
    int value = static_cast<signed char>(c);
    return c >= 'a' && c <= 'z' ? value - ('a' - 'A') : value;
}

// With negative values the remainder follows every character.
int exactChecksum(std::string_view text) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        sum = (sum + static_cast<std::int64_t>(i % 57 + 1) * checkValue(text[i])) % 10000;
    return static_cast<int>(sum);
}

// Weights 1..57 and over again, readable 16 at a time from any place in the cycle.
struct CycleWeights {
    std::int16_t weight[57 + 16];

    constexpr CycleWeights() : weight{} {
        for (int i = 0; i < 57 + 16; ++i)
            weight[i] = static_cast<std::int16_t>(i % 57 + 1);
    }
};

constexpr CycleWeights cycleWeights;

// The sum of 16 values times their weights from place, into four lanes.
__m128i weighted(__m128i values, int place) {
    const __m128i zero = _mm_setzero_si128();
    const auto* weights = reinterpret_cast<const __m128i*>(cycleWeights.weight + place);
    return _mm_add_epi32(
        _mm_madd_epi16(_mm_unpacklo_epi8(values, zero), _mm_loadu_si128(weights)),
        _mm_madd_epi16(_mm_unpackhi_epi8(values, zero), _mm_loadu_si128(weights + 1)));
}

// The sum of a text's values times their weights, 16 characters at a time: take(at) gives
// the 16 bytes from at. Without negative values one remainder at the end equals a remainder
// after every character, since the sum of non-negative terms only grows; the lanes are summed
// before they could overflow.
template <class Take> int nonNegativeChecksum(const char* p, std::size_t size, Take take) {
    std::size_t whole = size / 16 * 16;
    std::int64_t sum = 0;
    int place = 0;
    for (std::size_t at = 0; at < whole;) {
        __m128i total = _mm_setzero_si128();
        for (int round = 0; round < 64 && at < whole; ++round, at += 16) {
            __m128i bytes = take(at);
            __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('a' - 1)),
                                          _mm_cmplt_epi8(bytes, _mm_set1_epi8('z' + 1)));
            total = _mm_add_epi32(
                total, weighted(_mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8('a' - 'A'))),
                                place));
            place = (place + 16) % 57;
        }
        alignas(16) std::int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), total);
        sum += std::int64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    }
    for (std::size_t at = whole; at < size; ++at, place = (place + 1) % 57)
        sum += (place + 1) * checkValue(p[at]);
    return static_cast<int>(sum % 10000);
}

// Turns the row's gaps into the dots the file shows and gives the check value of the
// result, in one pass over the row; a row with bytes above 127 is summed again exactly.
int showGapsAsDots(std::vector<char>& row) {
    const __m128i dash = _mm_set1_epi8('-');
    const __m128i dotOverDash = _mm_set1_epi8('.' ^ '-');
    __m128i high = _mm_setzero_si128();
    std::size_t whole = row.size() / 16 * 16;
    std::replace(row.begin() + static_cast<std::ptrdiff_t>(whole), row.end(), '-', '.');
    bool negative = std::any_of(row.begin() + static_cast<std::ptrdiff_t>(whole), row.end(),
                                [](char c) { return c < 0; });
    int check = nonNegativeChecksum(row.data(), row.size(), [&](std::size_t at) {
        auto* p = reinterpret_cast<__m128i*>(row.data() + at);
        __m128i bytes = _mm_loadu_si128(p);
        bytes = _mm_xor_si128(bytes, _mm_and_si128(_mm_cmpeq_epi8(bytes, dash), dotOverDash));
        _mm_storeu_si128(p, bytes);
        high = _mm_or_si128(high, bytes);
        return bytes;
    });
    if (negative || _mm_movemask_epi8(high) != 0)
        return exactChecksum(std::string_view(row.data(), row.size()));
    return check;
}

std::vector<int> showGapsAsDots(Rows& rows) {
    std::vector<int> checks;
    checks.reserve(rows.size());
    for (std::vector<char>& row : rows)
        checks.push_back(showGapsAsDots(row));
    return checks;
}

int totalCheck(const std::vector<int>& checks) {
    std::int64_t sum = 0;
    for (int check : checks)
        sum += check;
    return static_cast<int>(sum % 10000);
}

// A sequence renamed apart from another carries the suffix after its host name too.
constexpr NameRule msfNames{msfWrittenName, WrittenNames::Quotes::None, msfNameWidth,
                            NameRule::Renamed::Suffixed};

std::string formatLine(bool nucleic) {
    return std::string("!!") + (nucleic ? 'N' : 'A') + "A_MULTIPLE_ALIGNMENT 1.0";
}

// Starts with a blank and is followed by an empty line: laid out so, the peers' readers
// take the first "Name:" line as a sequence.
std::string summaryLine(std::size_t length, bool nucleic, int check) {
    std::tm now = msfLocalTime();
    char date[32];
    char time[16];
    if (std::strftime(date, sizeof date, "%B %d, %Y", &now) == 0)
        date[0] = '\0';
    if (std::strftime(time, sizeof time, "%H:%M", &now) == 0)
        time[0] = '\0';
    return " MSF: " + std::to_string(length) + "  Type: " + (nucleic ? 'N' : 'P') + "  " + date +
           " " + time + "  Check: " + std::to_string(check) + " .. ";
}

std::string nameLine(const std::string& name, std::size_t length, int check) {
    return " Name: " + name + "  Len: " + std::to_string(length) +
           "  Check: " + std::to_string(check) + "  Weight: 1.0";
}

void appendPadded(std::string& text, const std::string& value, std::size_t width, bool right) {
    std::size_t pad = value.size() < width ? width - value.size() : 0;
    if (!right)
        text += value;
    text.append(pad, ' ');
    if (right)
        text += value;
}

// Numbers the block's first and last columns above their residues: t columns take
// u = t + (t - 1) / 10 characters, the first number left-aligned in the first half, the
// last right-aligned in the second.
void appendPositionLine(std::string& text, std::size_t nameWidth, std::size_t start,
                        std::size_t columns) {
    std::size_t u = columns + (columns - 1) / groupWidth;
    text.append(nameWidth + 1, ' ');
    appendPadded(text, std::to_string(start + 1), u / 2 - (u + 1) % 2, false);
    text += ' ';
    appendPadded(text, std::to_string(start + columns), u / 2, true);
    appendLineEnd(text);
}

// The row's columns of the block behind its name padded to nameWidth, a blank before every
// group of ten; returns the end of the line.
char* putResidueLine(char* to, const std::string& name, std::size_t nameWidth,
                     const std::vector<char>& row, std::size_t start) {
    std::memcpy(to, name.data(), name.size());
    std::memset(to + name.size(), ' ', nameWidth - name.size());
    to += nameWidth;
    std::size_t end = std::min(start + blockWidth, row.size());
    for (std::size_t group = start; group < end; group += groupWidth) {
        std::size_t count = std::min(groupWidth, end - group);
        *to++ = ' ';
        std::memcpy(to, row.data() + group, count);
        to += count;
    }
    *to++ = writtenLineEnd;
    return to;
}

// Residue lines gather in a buffer of at most about this size between writes, whatever the
// number of rows.
constexpr std::size_t linesBytes = std::size_t(1) << 20;

// A block takes 50 columns of every row, each row far from the last in memory: without being
// asked ahead for, each row's columns came in from memory while the writer waited. Asked for
// this many rows ahead, they are on their way while the lines before them are laid out.
constexpr std::size_t rowsAhead = 16;

void writeBlocks(OutputFile& out, const Rows& rows, const std::vector<std::string>& names,
                 std::size_t length) {
    std::size_t nameWidth = 0;
    for (const std::string& name : names)
        nameWidth = std::max(nameWidth, name.size());
    const std::size_t lineRoom = nameWidth + blockWidth + blockWidth / groupWidth + 1;
    const std::size_t linesHeld = std::max<std::size_t>(1, linesBytes / lineRoom);
    std::unique_ptr<char[]> lines(new char[std::min(rows.size(), linesHeld) * lineRoom]);
    std::string positions;
    for (std::size_t start = 0; start < length; start += blockWidth) {
        positions.clear();
        appendPositionLine(positions, nameWidth, start, std::min(length - start, blockWidth));
        out.write(positions);
        for (std::size_t first = 0; first < rows.size(); first += linesHeld) {
            char* end = lines.get();
            for (std::size_t j = first; j < std::min(rows.size(), first + linesHeld); ++j) {
                // Here, not in a function of its own: the compiler drops a call that has no
                // effect it can see.
                const std::vector<char>& ahead = rows[std::min(j + rowsAhead, rows.size() - 1)];
                _mm_prefetch(ahead.data() + start, _MM_HINT_T0);
                _mm_prefetch(ahead.data() + std::min(start + blockWidth, ahead.size()) - 1,
                             _MM_HINT_T0);
                end = putResidueLine(end, names[j], nameWidth, rows[j], start);
            }
            out.write(lines.get(), static_cast<std::size_t>(end - lines.get()));
        }
        out.endLine();
    }
}

} // namespace

int MSFWriter::sequenceChecksum(std::string_view text) {
    bool negative = std::any_of(text.begin(), text.end(), [](char c) { return c < 0; });
    if (negative)
        return exactChecksum(text);
    return nonNegativeChecksum(text.data(), text.size(), [&](std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    });
}

void MSFWriter::visit(Vorn::AlignModel& model) {
    RowsToWrite taken;
    if (!startWriting(model, taken))
        return;
    auto& [alignment, rows, dimension] = taken;
    std::size_t length = rows[0].size();
    bool nucleic = isNucleic(alignment->getSequence(0));
    OutputFile out;
    if (!openFile(out))
        return;
    std::vector<int> checks = showGapsAsDots(rows);
    out.writeLine(formatLine(nucleic));
    out.writeLine(summaryLine(length, nucleic, totalCheck(checks)));
    out.endLine();
    const FileNames fileNames(*alignment, rows.size(), msfNames);
    const std::vector<std::string>& names = fileNames.written();
    for (std::size_t j = 0; j < rows.size(); ++j)
        out.writeLine(nameLine(names[j], length, checks[j]));
    out.endLine();
    out.writeLine("//");
    out.endLine();
    writeBlocks(out, rows, names, length);
    finishFile(out);
}

} // namespace Zent::Msf
