#include "clustal/ClustalWriter.h"

#include "common/BlockRowsWriter.h"
#include "common/FileNames.h"

#include <array>
#include <cstdint>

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

} // namespace

std::string ClustalWriter::conservation(const std::vector<std::vector<char>>& rows,
                                        std::size_t start, std::size_t count, bool protein) {
    static const LetterBits letters;
    std::vector<std::uint32_t> seen(count, 0);
    for (const std::vector<char>& row : rows)
        for (std::size_t c = 0; c < count; ++c)
            seen[c] |= letters.bit[static_cast<unsigned char>(row[start + c])];
    std::string marks(count, ' ');
    for (std::size_t c = 0; c < count; ++c)
        marks[c] = mark(seen[c], protein);
    return marks;
}

void ClustalWriter::visit(Vorn::AlignModel& model) {
    RowsToWrite taken;
    if (!startWriting(model, taken))
        return;
    const Vorn::Alignment& alignment = *taken.alignment;
    const Rows& rows = taken.rows;
    OutputFile out;
    if (!openFile(out))
        return;
    const FileNames fileNames(alignment, rows.size(), names);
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
