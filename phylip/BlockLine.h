#ifndef ZENT_PHYLIP_BLOCKLINE_H
#define ZENT_PHYLIP_BLOCKLINE_H

#include "phylip/SequenceTable.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Zent::Phylip {

// One line of an interleaved block, read whole: its residues stored as the table stores them,
// in a row of its own, so that a line that turns out wrong has touched nothing else.
class BlockLine {
public:
    // The number of residues in text, a line's bytes up to its line end; -1 when a byte is
    // neither a residue nor a blank.
    std::int32_t read(std::string_view text);
    // The residues the last read stored.
    const char* residues() const { return scratch->residues(0); }

    // The line of the first block holds a name field as the reading in pieces takes it: a
    // whole field without a zero byte, residues behind it, and not a first piece of blanks.
    static bool hasNameField(std::string_view text);
    static std::string_view pastNameField(std::string_view text) {
        return text.substr(SequenceTable::nameField);
    }

private:
    std::unique_ptr<SequenceTable> scratch;
};

} // namespace Zent::Phylip

#endif
