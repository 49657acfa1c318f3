#ifndef ZENT_FRAME_VERSION_H
#define ZENT_FRAME_VERSION_H

/// @file
/// The version of the zent-formats headers a host is compiled with, and of the library it
/// runs with. Releases follow semantic versioning: see README.md, "Versions and ABI".

#include "frame/Export.h"

/// Major version: changes when the interface or the ABI changes incompatibly (and with it
/// the soname, libzentformats.so.MAJOR).
#define ZENT_FORMATS_VERSION_MAJOR 1
/// Minor version: changes with additions that keep every earlier use working.
#define ZENT_FORMATS_VERSION_MINOR 0
/// Patch version: changes with fixes that change no interface.
#define ZENT_FORMATS_VERSION_PATCH 0

namespace Zent {

/// The version of the library the process runs with, "MAJOR.MINOR.PATCH" (which may be newer
/// than the headers it was compiled with, within the same major version). A static string:
/// never null, never freed. Thread safety: may be called from any thread at any time.
ZENT_API const char* formatsVersion() noexcept;

} // namespace Zent

#endif
