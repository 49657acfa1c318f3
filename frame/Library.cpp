/*
 * Implements the library's version text and its clean-up hook.
 */
#include "frame/UnfinishedSaves.h"
#include "frame/Version.h"

#include "io/UnfinishedFiles.h"

#define ZENT_STRINGIFY(x) #x
// The extra level expands the version macros before # quotes them: 1, 2 and 3 give "1.2.3", not
// the macros' names.
#define ZENT_VERSION_TEXT(major, minor, patch)                                                     \
    ZENT_STRINGIFY(major) "." ZENT_STRINGIFY(minor) "." ZENT_STRINGIFY(patch)

namespace Zent {

const char* formatsVersion() noexcept {
    return ZENT_VERSION_TEXT(ZENT_FORMATS_VERSION_MAJOR, ZENT_FORMATS_VERSION_MINOR,
                             ZENT_FORMATS_VERSION_PATCH);
}

void removeUnfinishedSaves() noexcept {
    UnfinishedFiles::removeAll();
}

} // namespace Zent
