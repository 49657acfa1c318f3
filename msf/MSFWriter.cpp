#include "msf/MSFWriter.h"

#include "common/BlockRowsWriter.h"
#include "common/FileNames.h"
#include "common/HostObjects.h"
#include "common/WorkShares.h"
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

// How the bytes of a row count in its check value: as they are, or as the file shows them,
// gaps as dots.
struct AsGiven {
    static char byte(char c) { return c; }
    static __m128i bytes(__m128i v) { return v; }
};

struct GapsAsDots {
    static char byte(char c) { return c == '-' ? '.' : c; }
    static __m128i bytes(__m128i v) {
        const __m128i dash = _mm_set1_epi8('-');
        const __m128i dotOverDash = _mm_set1_epi8('.' ^ '-');
        return _mm_xor_si128(v, _mm_and_si128(_mm_cmpeq_epi8(v, dash), dotOverDash));
    }
};

// With negative values the remainder follows every character.
template <class Shown> int exactChecksum(const char* text, std::size_t size) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum = (sum + static_cast<std::int64_t>(i % 57 + 1) * checkValue(Shown::byte(text[i]))) %
              10000;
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

// The sum of a text's values times their weights, 16 characters at a time, the bytes of the
// whole sixteens or-ed into high. Without negative values one remainder at the end equals a
// remainder after every character, since the sum of non-negative terms only grows; the lanes
// are summed before they could overflow.
template <class Shown> int nonNegativeChecksum(const char* p, std::size_t size, __m128i& high) {
    std::size_t whole = size / 16 * 16;
    std::int64_t sum = 0;
    int place = 0;
    for (std::size_t at = 0; at < whole;) {
        __m128i total = _mm_setzero_si128();
        for (int round = 0; round < 64 && at < whole; ++round, at += 16) {
            __m128i bytes = Shown::bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)));
            high = _mm_or_si128(high, bytes);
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
        sum += (place + 1) * checkValue(Shown::byte(p[at]));
    return static_cast<int>(sum % 10000);
}

// The check value in one pass over the text, which stays as it is; a text with bytes above
// 127 is summed again exactly.
template <class Shown> int checksum(const char* text, std::size_t size) {
    bool negative = std::any_of(text + size / 16 * 16, text + size, [](char c) { return c < 0; });
    __m128i high = _mm_setzero_si128();
    int check = nonNegativeChecksum<Shown>(text, size, high);
    if (negative || _mm_movemask_epi8(high) != 0)
        return exactChecksum<Shown>(text, size);
    return check;
}

void sumRows(const RowSource& rows, std::size_t first, std::size_t last, int* checks) {
    for (std::size_t j = first; j < last; ++j)
        checks[j] = checksum<GapsAsDots>(rows.row(j), rows.length());
}

// Summing a large alignment's rows waits mostly on memory, which several cores read from at
// once: a helper thread takes a share of the rows only where that share is worth a thread's
// start.
constexpr std::uint64_t bytesPerHelper = std::uint64_t(16) << 20;

// The check value of every row as the file shows it, on up to allowed threads.
std::vector<int> shownChecksums(const RowSource& rows, unsigned allowed) {
    std::vector<int> checks(rows.count());
    const std::size_t summers = threadsWorth(
        static_cast<std::uint64_t>(rows.count()) * rows.length(), bytesPerHelper, allowed);
    inShares(rows.count(), summers, [&](std::size_t, std::size_t first, std::size_t last) {
        sumRows(rows, first, last, checks.data());
    });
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

// Room a line needs past its end: a group is stored sixteen bytes at a time.
constexpr std::size_t lineSlack = 16;

// The row's columns of the block behind its name padded to nameWidth, a blank before every
// group of ten, gaps shown as dots; returns the end of the line. Each group is turned into
// dots on its way from the row, sixteen bytes stored of which the next group overwrites those
// past its ten: turned in the line once laid out, each load would wait for the stores it
// overlaps.
char* putResidueLine(char* to, const std::string& name, std::size_t nameWidth, const char* row,
                     std::size_t length, std::size_t start) {
    std::memcpy(to, name.data(), name.size());
    std::memset(to + name.size(), ' ', nameWidth - name.size());
    to += nameWidth;
    std::size_t end = std::min(start + blockWidth, length);
    for (std::size_t group = start; group < end; group += groupWidth) {
        std::size_t count = std::min(groupWidth, end - group);
        *to++ = ' ';
        if (group + 16 <= length)
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(to),
                GapsAsDots::bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + group))));
        else
            std::transform(row + group, row + group + count, to, GapsAsDots::byte);
        to += count;
    }
    *to++ = writtenLineEnd;
    return to;
}

// Residue lines gather in buffers of at most about this size between writes, whatever the
// number of rows.
constexpr std::size_t linesBytes = std::size_t(1) << 20;

// Each row is far from the last in memory: without being asked ahead for, each row's columns
// came in from memory while the writer waited. Asked for this many rows ahead, they are on
// their way while the lines before them are laid out.
constexpr std::size_t rowsAhead = 16;

// How the blocks' lines are laid out between writes. Fifty columns of each row in turn would
// take the rows' bytes from memory a line of the cache at a time; as many blocks as the
// buffers hold every row of are laid out at once instead, each row's columns of them taken in
// one go. With more rows than the buffer holds, one block at a time, its rows in parts.
class BlockLines {
public:
    BlockLines(const RowSource& rows, const std::vector<std::string>& names)
        : rows(rows), names(names), nameWidth(longestName(names)),
          lineRoom(nameWidth + blockWidth + blockWidth / groupWidth + 1),
          linesHeld(std::min(rows.count(), std::max<std::size_t>(1, linesBytes / lineRoom))),
          blocksHeld(linesHeld < rows.count()
                         ? 1
                         : std::max<std::size_t>(1, linesBytes / (rows.count() * lineRoom))),
          regionBytes(linesHeld * lineRoom + lineSlack), lines(new char[blocksHeld * regionBytes]),
          ends(blocksHeld) {}

    void write(OutputFile& out) {
        const std::size_t length = rows.length();
        for (std::size_t start = 0; start < length; start += blocksHeld * blockWidth) {
            const std::size_t blocks =
                std::min(blocksHeld, (length - start + blockWidth - 1) / blockWidth);
            for (std::size_t first = 0; first < rows.count(); first += linesHeld) {
                layOut(first, std::min(rows.count(), first + linesHeld), start, blocks);
                for (std::size_t k = 0; k < blocks; ++k)
                    writeBlockPart(out, start + k * blockWidth, k, first);
            }
        }
    }

private:
    char* region(std::size_t block) { return lines.get() + block * regionBytes; }

    // The lines of rows [first, last) of the blocks from column start, each in its region.
    void layOut(std::size_t first, std::size_t last, std::size_t start, std::size_t blocks) {
        const std::size_t length = rows.length();
        const std::size_t end = std::min(length, start + blocks * blockWidth);
        for (std::size_t k = 0; k < blocks; ++k)
            ends[k] = region(k);
        for (std::size_t j = first; j < last; ++j) {
            // Here, not in a function of its own: the compiler drops a call that has no
            // effect it can see.
            const char* ahead = rows.row(std::min(j + rowsAhead, rows.count() - 1));
            for (std::size_t column = start; column < end; column += 64)
                _mm_prefetch(ahead + column, _MM_HINT_T0);
            _mm_prefetch(ahead + end - 1, _MM_HINT_T0);
            const char* row = rows.row(j);
            for (std::size_t k = 0; k < blocks; ++k)
                ends[k] = putResidueLine(ends[k], names[j], nameWidth, row, length,
                                         start + k * blockWidth);
        }
    }

    // The block's lines laid out in its region: under its position line when they are its
    // first, followed by the blank line when they are its last.
    void writeBlockPart(OutputFile& out, std::size_t start, std::size_t block, std::size_t first) {
        if (first == 0) {
            positions.clear();
            appendPositionLine(positions, nameWidth, start,
                               std::min(rows.length() - start, blockWidth));
            out.write(positions);
        }
        out.write(region(block), static_cast<std::size_t>(ends[block] - region(block)));
        if (first + linesHeld >= rows.count())
            out.endLine();
    }

    const RowSource& rows;
    const std::vector<std::string>& names;
    const std::size_t nameWidth;
    const std::size_t lineRoom;
    const std::size_t linesHeld;
    const std::size_t blocksHeld;
    const std::size_t regionBytes;
    std::unique_ptr<char[]> lines;
    std::vector<char*> ends;
    std::string positions;
};

} // namespace

int MSFWriter::sequenceChecksum(std::string_view text) {
    return checksum<AsGiven>(text.data(), text.size());
}

void MSFWriter::visit(Vorn::AlignModel& model) {
    RowsToWrite taken;
    const RowSource* rows = startWritingFrom(model, givenRows, taken);
    if (!rows)
        return;
    const std::size_t length = rows->length();
    bool nucleic = isNucleic(taken.alignment->getSequence(0));
    OutputFile out;
    if (!openFile(out))
        return;
    std::vector<int> checks = shownChecksums(*rows, threadsAllowed);
    out.writeLine(formatLine(nucleic));
    out.writeLine(summaryLine(length, nucleic, totalCheck(checks)));
    out.endLine();
    const FileNames fileNames(*taken.alignment, rows->count(), msfNames);
    const std::vector<std::string>& names = fileNames.written();
    for (std::size_t j = 0; j < rows->count(); ++j)
        out.writeLine(nameLine(names[j], length, checks[j]));
    out.endLine();
    out.writeLine("//");
    out.endLine();
    BlockLines(*rows, names).write(out);
    finishFile(out);
}

} // namespace Zent::Msf
