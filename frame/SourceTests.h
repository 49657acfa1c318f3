#ifndef ZENT_FRAME_SOURCETESTS_H
#define ZENT_FRAME_SOURCETESTS_H

// How a source decides that a path is its own: the three letters after the path's last '.',
// and for the native and NEXUS formats a look at the file's first bytes.

namespace Zent {

// Three-way comparison of exactly n bytes after toupper, not stopping at a NUL.
int compareNoCase(const char* a, const char* b, int n);
// True when the three characters after the last '.' of path equal ext, ignoring case.
bool matchesExtension(const char* path, const char* ext);
// The file's first four bytes are "MMSA".
bool isMsaFile(const char* path);
// The file's first whitespace-delimited word, upper-cased, is "#NEXUS".
bool isNexusFile(const char* path);

} // namespace Zent

#endif
