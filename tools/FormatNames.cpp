/*
 * Answers questions about format names by walking the formats() table afresh on each call, so the
 * texts follow the table's order.
 */
#include "tools/FormatNames.h"

#include "tools/Formats.h"

#include <cstring>

namespace Alnconv {

// A name that matches no alias comes back as the caller's own view, so it lives only as long as
// the caller's text.
std::string_view canonicalFormatName(std::string_view name) {
    for (const Format& format : formats())
        for (const char* alias : format.aliases)
            if (name == alias)
                return format.name;
    return name;
}

std::string otherFormatNames(const char* format) {
    std::string text;
    for (const Format& each : formats())
        if (!format || std::strcmp(format, each.name) == 0)
            for (const char* alias : each.aliases)
                text += (text.empty() ? "" : ", ") + std::string(alias);
    return text;
}

namespace {

// Adds to what text already holds; a format with both tests is listed in both passes.
void appendSigns(std::string& text, bool headers) {
    for (const Format& format : formats())
        if (format.contentSign &&
            (headers ? format.headerTest != nullptr : format.shapeTest != nullptr))
            text += (text.empty() ? "" : ", ") + std::string(format.contentSign) + " (" +
                    format.name + ")";
}

} // namespace

std::string contentSigns() {
    std::string text;
    appendSigns(text, true);
    appendSigns(text, false);
    return text;
}

} // namespace Alnconv
