#ifndef VORN_SEQ_NEW_PAGES_H
#define VORN_SEQ_NEW_PAGES_H

#include <cstddef>

namespace Vorn {

// Residues are copied into memory the process has not touched yet, where each 4 KiB page
// faults in as the copy reaches it. For a copy of at least this many bytes, the kernel is
// asked in one call to map the whole pages it will fill.
constexpr std::size_t prefaultFrom = 16 * 1024;

// Maps the whole pages of [bytes, bytes + count) writable, where the kernel does so on
// request and they are new; otherwise, and for the partial pages at either end, they fault
// in when written.
void mapWholePages(char* bytes, std::size_t count);

} // namespace Vorn

#endif
