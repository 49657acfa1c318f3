#include "phylip/BlockLine.h"

#include "phylip/LinePiece.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Zent::Phylip {

std::int32_t BlockLine::read(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return -1;
    // Room for every byte of the line, so that only a wrong byte stops the store.
    const auto size = static_cast<std::int32_t>(text.size());
    if (!scratch || scratch->length() < size)
        scratch = std::make_unique<SequenceTable>(1, std::max(size, 256),
                                                  SequenceTable::Holds::oneAtATime);
    std::int32_t filled = 0;
    if (scratch->readResidues(text, 0, filled) != DataStatus::ok)
        return -1;
    return filled;
}

bool BlockLine::hasNameField(std::string_view text) {
    if (text.size() <= SequenceTable::nameField ||
        std::memchr(text.data(), '\0', SequenceTable::nameField) != nullptr)
        return false;
    // A line that begins with a whole piece of blanks has its name field left blank.
    std::string_view first = text.substr(0, pieceLimit);
    return first.size() < pieceLimit || first.find_first_not_of(" \t") != std::string_view::npos;
}

} // namespace Zent::Phylip
