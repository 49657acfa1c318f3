#ifndef ZENT_PHYLIP_SEQUENCETABLE_H
#define ZENT_PHYLIP_SEQUENCETABLE_H

#include "common/WrittenNames.h"

#include "phylip/LinePiece.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zent::Phylip {

// What became of a piece of sequence data.
enum class DataStatus { ok, unexpectedChar, tooManyResidues, unexpectedEOF, tooFewResidues };

// The names and residues being read, sized once from the header and left uninitialised: per
// sequence a name of up to 10 characters and exactly `length` residue positions. It holds
// either every sequence of the file (the interleaved layout needs them all at once) or one
// sequence at a time, whose place the next sequence takes once it has been handed on. Each
// row is a heap block of its own, so that a row given back can be taken by the copy of the
// next one: the residues are paged in once, for the table, and not again for the copies.
class SequenceTable {
public:
    static constexpr std::size_t nameField = phylipNameWidth;
    enum class Holds { oneAtATime, all };

    SequenceTable(std::int32_t count, std::int32_t length, Holds holds);

    std::int32_t count() const { return sequenceCount; }
    std::int32_t length() const { return sequenceLength; }

    // Takes sequence i's name from the start of a line and gives the rest of the line, where
    // its residues begin. A line that began with a whole piece of blanks has a blank name
    // field: the name is cleared and all of this piece is residue text.
    std::string_view takeName(std::int32_t i, const LinePiece& piece, bool blankField);
    // Stores the residues of text for sequence i from position filled on: letters upper case,
    // '?' as 'N', '-' kept, white space skipped.
    DataStatus readResidues(std::string_view text, std::int32_t i, std::int32_t& filled);
    // The same for text of whole lines, of which only the residues up to the line that fills
    // the row belong to sequence i: used tells how far through that line's end they reach.
    DataStatus readLines(std::string_view text, std::int32_t i, std::int32_t& filled,
                         std::size_t& used);

    // Row i is no longer read: its block goes back to the heap, so that copying a table row
    // by row elsewhere neither holds it twice nor pages in fresh memory for every copy.
    void dropRow(std::int32_t i);

    std::string name(std::int32_t i) const;
    const char* residues(std::int32_t i) const { return rows[slot(i)].get(); }
    // Row i's residue positions, for a reading that has stored and checked them by itself.
    char* rowOf(std::int32_t i) { return rows[slot(i)].get(); }

private:
    // Stores residues of text until the row is full or a byte is not sequence data; gives
    // where it stopped.
    std::size_t storeUntilFull(std::string_view text, std::int32_t i, std::int32_t& filled,
                               DataStatus& status);
    // What text behind a full row makes of it: white space only leaves it as it is.
    static DataStatus afterFullRow(std::string_view rest);

    std::size_t slot(std::int32_t i) const { return static_cast<std::size_t>(holdsAll ? i : 0); }
    char* nameOf(std::int32_t i) { return &names[slot(i) * (nameField + 1)]; }
    // Each row has room behind it for the last sixteen bytes that readResidues stores.
    std::size_t rowBytes() const { return static_cast<std::size_t>(sequenceLength) + 16; }

    std::int32_t sequenceCount;
    std::int32_t sequenceLength;
    bool holdsAll;
    std::unique_ptr<char[]> names;
    std::vector<std::unique_ptr<char[]>> rows;
};

// Whether residues, stored as the table stores them, make the alignment protein (one of E,
// F, I, L, P, Q, X, Z) or, failing that, RNA (some 'U').
struct SequenceType {
    bool aminoAcid = false;
    bool uracil = false;

    void add(const char* residues, std::size_t count);
};

} // namespace Zent::Phylip

#endif
