#ifndef ZENT_PHYLIP_SEQUENCETABLE_H
#define ZENT_PHYLIP_SEQUENCETABLE_H

#include "common/WrittenNames.h"

#include "phylip/LinePiece.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zent::Phylip {

// What became of a piece of sequence data.
enum class DataStatus { ok, unexpectedChar, tooManyResidues, unexpectedEOF, tooFewResidues };

// The names and residues of a PHYLIP file, sized once from the header: per sequence a name of
// up to 10 characters and exactly `length` residue positions, all zero at the start.
class SequenceTable {
public:
    static constexpr std::size_t nameField = phylipNameWidth;

    SequenceTable(std::int32_t count, std::int32_t length);

    std::int32_t count() const { return sequenceCount; }
    std::int32_t length() const { return sequenceLength; }
    // Zeroes every name and residue, as after construction.
    void clear();

    // Takes sequence i's name from the start of a line and gives the rest of the line, where
    // its residues begin. A line that began with a whole piece of blanks has a blank name
    // field: the name is cleared and all of this piece is residue text.
    std::string_view takeName(std::int32_t i, const LinePiece& piece, bool blankField);
    // Stores the residues of text for sequence i from position filled on: letters upper case,
    // '?' as 'N', '-' kept, white space skipped.
    DataStatus readResidues(std::string_view text, std::int32_t i, std::int32_t& filled);

    std::string name(std::int32_t i) const;
    const char* residues(std::int32_t i) const { return &rows[rowStart(i)]; }

    // The alignment is protein when any residue is one of E, F, I, L, P, Q, X, Z; otherwise
    // nucleic acid, and RNA when some residue is 'U'.
    void detectSequenceType(bool& aminoAcid, bool& uracil) const;

private:
    char* nameOf(std::int32_t i) { return &names[static_cast<std::size_t>(i) * (nameField + 1)]; }
    std::size_t rowStart(std::int32_t i) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(sequenceLength);
    }

    std::int32_t sequenceCount;
    std::int32_t sequenceLength;
    std::vector<char> names;
    std::vector<char> rows;
};

} // namespace Zent::Phylip

#endif
