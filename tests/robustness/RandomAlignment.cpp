/*
 * Turns a seed into an alignment description, then into a host alignment or a line of text for
 * failure messages. One generator serves the whole description, each name drawn just before its
 * row, so adding, dropping or reordering a draw changes what existing seeds give. The kind picks
 * only the letters: one seed gives the same names and gap positions for every kind.
 */
#include "RandomAlignment.h"

#include <random>

namespace ZentTest {

namespace {

class Draw {
public:
    explicit Draw(std::uint32_t seed) : engine(seed) {}
    // A number from 0 to bound - 1.
    std::uint32_t below(std::uint32_t bound) { return engine() % bound; }
    // Both ends are included: between(1, 3) adds 0, 1 or 2 to 1. Needs low <= high.
    std::uint32_t between(std::uint32_t low, std::uint32_t high) {
        return low + below(high - low + 1);
    }
    bool chance(std::uint32_t percent) { return below(100) < percent; }
    char from(const std::string& letters) { return letters[below(letters.size())]; }

private:
    std::mt19937 engine;
};

const std::string& lettersOf(Kind kind) {
    static const std::string dna = "ACGTN", rna = "ACGUN", protein = "ACDEFGHIKLMNPQRSTVWY";
    return kind == Kind::DNA ? dna : kind == Kind::RNA ? rna : protein;
}

// Words that mean something to one of the readers, so that names holding them are tried.
const std::vector<std::string>& specialWords() {
    static const std::vector<std::string> words{
        "END;", "BEGIN DATA;", "MATRIX", "TRANSLATE", "[x]", "'", "''",   "Name:", "Len:",
        "//",   "..",          "MSF:",   "Check:",    "!!",  "(", ":0.1", ";",     "10",
        "  ",   "_",           "-",      "?",         ".",   "~", "=",    "\"x\"", "#NEXUS"};
    return words;
}

std::string randomName(Draw& draw) {
    if (draw.chance(5))
        return specialWords()[draw.below(specialWords().size())];
    // Empty names are wanted too, and nothing stops two sequences from drawing the same name.
    const std::uint32_t length = draw.chance(3) ? 0 : draw.between(1, 20);
    std::string name;
    for (std::uint32_t i = 0; i < length; ++i) {
        const std::uint32_t pick = draw.below(100);
        // Of 100 picks, 15 give a blank, 10 an underscore, 7 an apostrophe and 68 any printable
        // ASCII character, those three included.
        name += pick < 15   ? ' '
                : pick < 25 ? '_'
                : pick < 32 ? '\''
                            : char(draw.between(0x20, 0x7e));
    }
    return name;
}

std::string randomRow(Draw& draw, Kind kind, std::uint32_t columns) {
    std::string row;
    for (std::uint32_t i = 0; i < columns; ++i)
        row += draw.chance(12) ? '-' : draw.from(lettersOf(kind));
    return row;
}

} // namespace

AlignmentSpec randomAlignment(std::uint32_t seed, Kind kind) {
    Draw draw(seed);
    AlignmentSpec spec;
    spec.kind = kind;
    const std::uint32_t count = draw.between(1, 50);
    // Drawn once for all rows, which keeps them the same length; one alignment in ten or so is
    // forced down to 1 to 3 columns.
    const std::uint32_t columns = draw.chance(10) ? draw.between(1, 3) : draw.between(1, 300);
    for (std::uint32_t i = 0; i < count; ++i) {
        spec.names.push_back(randomName(draw));
        spec.rows.push_back(randomRow(draw, kind, columns));
    }
    return spec;
}

boost::shared_ptr<Vorn::Alignment> buildAlignment(const AlignmentSpec& spec) {
    Seqs seqs;
    // Pairs by index, so spec needs a name for every row.
    for (std::size_t i = 0; i < spec.rows.size(); ++i)
        seqs.push_back({spec.names[i], spec.rows[i]});
    return makeAlignment(spec.kind, seqs);
}

std::string describe(const AlignmentSpec& spec) {
    std::string text = std::string(kindName(spec.kind)) + ", " + std::to_string(spec.rows.size()) +
                       " x " + std::to_string(spec.rows.empty() ? 0 : spec.rows[0].size()) +
                       ", names:";
    // The brackets make empty names and outer blanks visible.
    for (const auto& name : spec.names)
        text += " [" + name + "]";
    return text;
}

} // namespace ZentTest
