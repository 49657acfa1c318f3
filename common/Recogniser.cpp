/*
 * Matches the text after a path's last '.' against an extension, ignoring case.
 */
#include "common/Recogniser.h"

#include <cctype>
#include <cstring>

namespace Zent {

int compareNoCase(const char* a, const char* b, int n) {
    for (int i = 0; i < n; ++i) {
        int x = std::toupper(static_cast<unsigned char>(a[i]));
        int y = std::toupper(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

bool matchesExtension(const char* path, const char* ext) {
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    // With "a.ph" and "phy" the path's NUL differs from 'y', which ends the comparison before
    // anything beyond the path is read.
    return dot && compareNoCase(ext, dot + 1, 3) == 0;
}

bool matchesWholeExtension(const char* path, const char* ext) {
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    const std::size_t length = std::strlen(ext);
    // Lengths are compared first, since "phylip" would otherwise match "phy" on its first three
    // letters.
    return dot && std::strlen(dot + 1) == length &&
           compareNoCase(ext, dot + 1, static_cast<int>(length)) == 0;
}

} // namespace Zent
