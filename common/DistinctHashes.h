#ifndef ZENT_COMMON_DISTINCTHASHES_H
#define ZENT_COMMON_DISTINCTHASHES_H

#include <cstdint>
#include <vector>

namespace Zent {

// Whether no two of the hashes are equal; they may be left reordered. Names that are all
// different, as in nearly every alignment, are told so by one hash each, without a sort of a
// million names.
bool noneAlike(std::vector<std::uint64_t>& hashes);

} // namespace Zent

#endif
