/*
 * Builds the MSF descriptor from the library's reader and writer, then adds a content test and the
 * rules for written names.
 */
#include "common/SourceBody.h"
#include "common/TextInput.h"
#include "common/WrittenNames.h"
#include "msf/MsfFormat.h"

namespace Zent::Formats {

namespace {

// A line holding "MSF:" with a line beginning "//" after it.
bool hasMsfShape(std::string_view head) {
    Alnconv::LineCursor lines(head);
    std::string_view line;
    bool sawHeader = false;
    while (lines.next(line)) {
        // The flag is tested before this line can set it, so a "//" line counts only below the
        // header: "// MSF: 5" on its own gives false.
        if (sawHeader && Alnconv::trimmedStart(line).substr(0, 2) == "//")
            return true;
        sawHeader = sawHeader || line.find("MSF:") != std::string_view::npos;
    }
    return false;
}

std::string keptName(const std::string& name, const FormatOptions&) {
    return msfWrittenName(name);
}

std::size_t nameWidth(const FormatOptions&) {
    return msfNameWidth;
}

const char* whyChanged(bool cut, const FormatOptions&) {
    // A cut name gets the length message even if its blanks changed too.
    return cut ? "MSF names keep 128 characters" : "MSF names hold no blanks or NUL bytes";
}

} // namespace

FormatDescriptor msf() {
    FormatDescriptor descriptor = libraryDescriptor<Msf::Format>("msf", "MSF", "MSF (.msf)");
    descriptor.shapeTest = hasMsfShape;
    descriptor.contentSign = "a line holding MSF: with a line beginning // after it";
    descriptor.names = {keptName, nullptr, nameWidth, whyChanged};
    return descriptor;
}

} // namespace Zent::Formats
