#include "clustal/ClustalWriter.h"

#include "common/BlockRowsWriter.h"
#include "common/Bytes16.h"
#include "common/FileNames.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <emmintrin.h>

namespace Zent::Clustal {

namespace {

constexpr std::size_t blockWidth = 60;
// Blanks between the longest name and the residues.
constexpr std::size_t nameGap = 6;
constexpr const char* header = "CLUSTAL multiple sequence alignment\n\n\n";
// Anything but a letter: it leaves its column unmarked.
constexpr std::uint32_t notLetter = 1u << 26;

// The amino-acid groups of Clustal's conservation line.
constexpr const char* strongGroups[] = {"STA",  "NEQK", "NHQK", "NDEQ", "QHRK",
                                        "MILV", "MILF", "HY",   "FYW"};
constexpr const char* weakGroups[] = {"CSA",    "ATV",    "SAG",    "STNK",  "STPA", "SGND",
                                      "SNDEQK", "NDEQHK", "NEQHRK", "FVLIM", "HFY"};

struct LetterBits {
    std::array<std::uint32_t, 256> bit{};

    LetterBits() {
        bit.fill(notLetter);
        for (int c = 0; c < 26; ++c)
            bit['A' + c] = bit['a' + c] = 1u << c;
    }
};

std::uint32_t groupBits(const char* group) {
    std::uint32_t bits = 0;
    for (; *group; ++group)
        bits |= 1u << (*group - 'A');
    return bits;
}

template <std::size_t n> bool withinOne(std::uint32_t letters, const char* const (&groups)[n]) {
    for (const char* group : groups)
        if ((letters & ~groupBits(group)) == 0)
            return true;
    return false;
}

char mark(std::uint32_t letters, bool protein) {
    if (letters == 0 || (letters & notLetter))
        return ' ';
    if ((letters & (letters - 1)) == 0)
        return '*';
    if (!protein)
        return ' ';
    return withinOne(letters, strongGroups) ? ':' : withinOne(letters, weakGroups) ? '.' : ' ';
}

// A sequence renamed apart from another carries the suffix after its host name too.
constexpr NameRule names{clustalWrittenName, WrittenNames::Quotes::None, clustalNameWidth,
                         NameRule::Renamed::Suffixed};

// Letters folded to lower case, and nothing else folded into a lower-case letter.
constexpr unsigned char caseBit = 0x20;

bool isFoldedLetter(unsigned char c) {
    return c >= 'a' && c <= 'z';
}

// The marks of a column from the letters its rows hold, as their set: protein needs it for its
// groups.
std::string marksOfLetterSets(const RowSource& rows, std::size_t start, std::size_t count,
                              bool protein) {
    static const LetterBits letters;
    std::vector<std::uint32_t> seen(count, 0);
    for (std::size_t j = 0; j < rows.count(); ++j) {
        const char* row = rows.row(j) + start;
        for (std::size_t c = 0; c < count; ++c)
            seen[c] |= letters.bit[static_cast<unsigned char>(row[c])];
    }
    std::string marks(count, ' ');
    for (std::size_t c = 0; c < count; ++c)
        marks[c] = mark(seen[c], protein);
    return marks;
}

// Rows asked for ahead of their turn.
constexpr std::size_t rowsAhead = 16;

// The least and the greatest folded byte of each of a few columns.
void widenColumnRange(const char* row, std::size_t count, unsigned char* least,
                      unsigned char* most) {
    for (std::size_t c = 0; c < count; ++c) {
        const unsigned char folded = static_cast<unsigned char>(row[c]) | caseBit;
        least[c] = std::min(least[c], folded);
        most[c] = std::max(most[c], folded);
    }
}

// The same for the block's columns [first, first + 64), of a block of at least sixteen columns,
// in registers over all the rows: four sixteens, those past the block's end moved back to
// overlap those before, which leaves the columns they share as they were.
void widenColumnRanges(const RowSource& rows, std::size_t start, std::size_t count,
                       std::size_t first, unsigned char* least, unsigned char* most) {
    std::size_t at[4];
    Bytes16 low[4];
    Bytes16 high[4];
    for (std::size_t k = 0; k < 4; ++k) {
        at[k] = std::min(first + 16 * k, count - 16);
        low[k] = load16(least + at[k]);
        high[k] = load16(most + at[k]);
    }
    for (std::size_t j = 0; j < rows.count(); ++j) {
        // The rows written just before are not all still in the cache.
        const char* ahead = rows.row(std::min(j + rowsAhead, rows.count() - 1)) + start;
        _mm_prefetch(ahead + at[0], _MM_HINT_T0);
        _mm_prefetch(ahead + at[3] + 15, _MM_HINT_T0);
        const char* row = rows.row(j) + start;
        for (std::size_t k = 0; k < 4; ++k) {
            const Bytes16 folded = load16(row + at[k]) | caseBit;
            low[k] = least16(low[k], folded);
            high[k] = most16(high[k], folded);
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        store16(least + at[k], low[k]);
        store16(most + at[k], high[k]);
    }
}

// Without groups a column is marked only when every row holds one letter, whatever its case:
// its least and greatest folded bytes are then that letter, which needs no letter sets.
std::string marksOfOneLetter(const RowSource& rows, std::size_t start, std::size_t count) {
    std::vector<unsigned char> least(count, 0xff);
    std::vector<unsigned char> most(count, 0);
    if (count >= 16) {
        for (std::size_t first = 0; first < count; first += 64)
            widenColumnRanges(rows, start, count, first, least.data(), most.data());
    } else {
        for (std::size_t j = 0; j < rows.count(); ++j)
            widenColumnRange(rows.row(j) + start, count, least.data(), most.data());
    }
    std::string marks(count, ' ');
    for (std::size_t c = 0; c < count; ++c)
        if (least[c] == most[c] && isFoldedLetter(least[c]))
            marks[c] = '*';
    return marks;
}

} // namespace

std::string ClustalWriter::conservation(const RowSource& rows, std::size_t start, std::size_t count,
                                        bool protein) {
    return protein ? marksOfLetterSets(rows, start, count, true)
                   : marksOfOneLetter(rows, start, count);
}

void ClustalWriter::visit(Vorn::AlignModel& model) {
    RowsToWrite taken;
    if (const RowSource* rows = startWritingFrom(model, givenRows, taken))
        write(*taken.alignment, *rows);
}

void ClustalWriter::write(const Vorn::Alignment& alignment, const RowSource& rows) {
    OutputFile out;
    if (!openFile(out))
        return;
    const FileNames fileNames(alignment, rows.count(), names);
    const std::vector<std::string>& written = fileNames.written();
    const bool protein = alignment.getSequenceClass() == Vorn::ProteinClass;
    RowBlocks blocks;
    blocks.width = blockWidth;
    blocks.nameWidth = longestName(written) + nameGap;
    blocks.after = [&](std::string& text, std::size_t start, std::size_t count) {
        text.assign(blocks.nameWidth, ' ');
        text += conservation(rows, start, count, protein);
        text += '\n';
    };
    out.write(header);
    blocks.write(out, rows, written);
    finishFile(out);
}

} // namespace Zent::Clustal
