/*
 * Tests a path by its extension or by the start of the file, answering false for a null path or a
 * file that will not open.
 */
#include "frame/SourceTests.h"

#include "io/InputFile.h"
#include "msa/RecordFile.h"
#include "nexus/Scanner.h"

#include <cctype>
#include <cstring>

namespace Zent {

int compareNoCase(const char* a, const char* b, int n) {
    for (int i = 0; i < n; ++i) {
        // The cast is needed because toupper() is undefined for negative values, which a plain
        // char above 127 can become.
        int x = std::toupper(static_cast<unsigned char>(a[i]));
        int y = std::toupper(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

bool matchesExtension(const char* path, const char* ext) {
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    // Exactly three characters count: "a.msfx" matches "msf", while "a.ms" fails when 'F' meets
    // the NUL.
    return dot && compareNoCase(ext, dot + 1, 3) == 0;
}

bool isMsaFile(const char* path) {
    InputFile file;
    return path && file.open(path) && checkHeader(file);
}

bool isNexusFile(const char* path) {
    InputFile file;
    return path && file.open(path) && Nexus::checkNexusHeader(file);
}

} // namespace Zent
