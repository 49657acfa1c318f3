#ifndef ZENT_COMMON_RECOGNISER_H
#define ZENT_COMMON_RECOGNISER_H

// How a source decides that a path is its own: the three letters after the path's last '.',
// and for a format whose files can tell themselves apart, a look at the file's first bytes;
// and the few facts every format gives the frame.

namespace Zent {

// Three-way comparison of exactly n bytes after toupper, not stopping at a NUL.
int compareNoCase(const char* a, const char* b, int n);
// True when the three characters after the last '.' of path equal ext, ignoring case.
bool matchesExtension(const char* path, const char* ext);
// True when the whole text after the last '.' of path equals ext, ignoring case.
bool matchesWholeExtension(const char* path, const char* ext);

// One format's test. The file is opened only when the extension does not match, and only by
// a format that has a content test.
struct Recogniser {
    const char* extension;
    bool (*content)(const char* path); // null when the extension alone decides

    bool handles(const char* path) const {
        return matchesExtension(path, extension) || (content && content(path));
    }
};

// What a format tells the host of itself: its id and description, and how its files are told.
struct FormatInfo {
    const char* id;
    const char* description;
    Recogniser recogniser;
};

// A format as frame/ builds its source from it: what it tells, its reader, and its writer
// (void when the format is read only).
template <const FormatInfo& information, class ReaderType, class WriterType> struct SourceFormat {
    static constexpr const FormatInfo& info = information;
    using Reader = ReaderType;
    using Writer = WriterType;
};

} // namespace Zent

#endif
