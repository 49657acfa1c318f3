#ifndef ZENT_FRAME_UNFINISHEDSAVES_H
#define ZENT_FRAME_UNFINISHEDSAVES_H

/// @file
/// What a host calls from its own signal handlers so that an interrupted save leaves nothing
/// behind. The library installs no signal handler of its own.

#include "frame/Export.h"

namespace Zent {

/// Removes the new file of every save in progress in this process (the `.NAME.` and 16 hex
/// digits file each save writes beside its target before renaming it over the target), so
/// that a process ending on a signal leaves every target as it was and no new file.
///
/// Async-signal-safe: meant for a host's handler of SIGINT, SIGTERM or SIGHUP, called just
/// before the process ends (re-raising the signal with its default action, say). A save that
/// is still running when this returns goes on writing into a file that no longer has a name,
/// and its rename then fails; call this only when the process is about to end.
///
/// Thread safety: may run while saves in other threads start and finish. Up to 64 saves at
/// once are covered; the new file of any other save is removed, after SIGKILL too, by the
/// next save to the same target, which finds it no longer locked by a running save.
ZENT_API void removeUnfinishedSaves() noexcept;

} // namespace Zent

#endif
