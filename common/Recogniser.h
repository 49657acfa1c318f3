#ifndef ZENT_COMMON_RECOGNISER_H
#define ZENT_COMMON_RECOGNISER_H

// How a source decides that a path is its own: the three letters after the path's last '.',
// and for a format whose files can tell themselves apart, a look at the file's first bytes.

namespace Zent {

// Three-way comparison of exactly n bytes after toupper, not stopping at a NUL.
int compareNoCase(const char* a, const char* b, int n);
// True when the three characters after the last '.' of path equal ext, ignoring case.
bool matchesExtension(const char* path, const char* ext);

// One format's test. The file is opened only when the extension does not match, and only by
// a format that has a content test.
struct Recogniser {
    const char* extension;
    bool (*content)(const char* path); // null when the extension alone decides

    bool handles(const char* path) const {
        return matchesExtension(path, extension) || (content && content(path));
    }
};

} // namespace Zent

#endif
