/*
 * Builds one table of formats from the library's descriptors on first use and answers lookups by
 * scanning it in order, so the earliest match wins. The pointers handed out lead into that table,
 * which is not resized afterwards and lives until the program ends. Options reach the sources
 * through the same table.
 */
#include "tools/Formats.h"

#include "tools/ContentFormat.h"
#include "tools/FormatNames.h"

namespace Alnconv {

namespace {

std::vector<Format> makeFormats() {
    std::vector<Format> all;
    all.reserve(Zent::formatDescriptors().size());
    for (const Zent::FormatDescriptor* descriptor : Zent::formatDescriptors())
        all.emplace_back(*descriptor);
    return all;
}

const Format* byExtension(const char* path) {
    for (const Format& format : formats())
        if (format.hasExtension(path))
            return &format;
    return nullptr;
}

} // namespace

// The base is copied first because makeSource and names come from it; ownSource must stay declared
// before source, which refers to the object it owns. The limit is taken under default options, so
// a later takeOptions leaves it unchanged.
Format::Format(const Zent::FormatDescriptor& descriptor)
    : Zent::FormatDescriptor(descriptor), ownSource(makeSource()), source(*ownSource),
      nameLimit(names.width ? names.width(Zent::FormatOptions()) : 0) {}

const std::vector<Format>& formats() {
    static const std::vector<Format> all = makeFormats();
    return all;
}

const Format* formatNamed(std::string_view name) {
    name = canonicalFormatName(name);
    for (const Format& format : formats())
        if (name == format.name)
            return &format;
    return nullptr;
}

const Format* inputFormatOf(const char* name, const char* path) {
    // The extension wins; the content is looked at only when no format has it.
    if (const Format* format = byExtension(name))
        return format;
    return formatNamed(contentFormatOf(path));
}

const Format* outputFormatOf(const char* path) {
    return byExtension(path);
}

void takeOptions(const Zent::FormatOptions& options) {
    for (const Format& format : formats())
        if (format.takeOptions)
            format.takeOptions(format.source, options);
}

std::string formatNames(bool writableOnly) {
    std::vector<const char*> names;
    for (const Format& format : formats())
        if (format.writable || !writableOnly)
            names.push_back(format.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

} // namespace Alnconv
