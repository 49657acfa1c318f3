#ifndef VORN_SEQ_DATA_CHANGES_H
#define VORN_SEQ_DATA_CHANGES_H

#include <cstdint>

namespace Vorn {

// Counts every change to any sequence's residues, never 0: what an alignment derived from
// its sequences' residues still holds while the count stays where it was.
std::uint64_t dataChanges();
void noteDataChange();

} // namespace Vorn

#endif
