#ifndef ZENT_IO_UNFINISHEDFILES_H
#define ZENT_IO_UNFINISHEDFILES_H

namespace Zent::UnfinishedFiles {

// The new files that saves in progress are writing beside their targets, so that a signal
// handler can remove them before the process ends. A fixed table: registering and removing
// take no lock and no allocation, and removeAll() may run in a signal handler while other
// threads register and drop files. A save that finds no free slot (more than 64 at once) or
// whose path is longer than PATH_MAX goes unregistered: what it leaves after a signal is
// removed by the next save to the same target, as after SIGKILL.

// The slot that holds path, or -1 when it was not registered.
int add(const char* path) noexcept;
// Forgets the file of a slot add() returned; -1 is ignored.
void drop(int slot) noexcept;
// Unlinks every registered file. Async-signal-safe.
void removeAll() noexcept;

} // namespace Zent::UnfinishedFiles

#endif
