#include "tools/ContentFormat.h"

#include "tools/Formats.h"

#include "common/TextInput.h"

#include <string>

namespace Alnconv {

namespace {

// Most files tell their format in the first MiB; one whose first record is longer (an MSF
// header of many thousand names, a long tree ahead of a PHYLIP header) is looked at further.
constexpr std::size_t firstLook = std::size_t(1) << 20;
constexpr std::size_t widestLook = std::size_t(64) << 20;

std::string headOf(const char* path, std::size_t size) {
    std::string head;
    FileHandle file(std::fopen(path, "rb"));
    if (file) {
        head.resize(size);
        head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    }
    return head;
}

std::string_view shapeFormatOf(std::string_view head) {
    for (const Format& format : formats())
        if (format.shapeTest && format.shapeTest(head))
            return format.name;
    return {};
}

} // namespace

// A header tells for certain, so every header test comes before any guess by shape.
std::string_view contentFormatOf(const char* path) {
    for (const Format& format : formats())
        if (format.headerTest && format.headerTest(path))
            return format.name;
    const std::string head = headOf(path, firstLook);
    const std::string_view format = shapeFormatOf(head);
    if (!format.empty() || head.size() < firstLook)
        return format;
    return shapeFormatOf(headOf(path, widestLook));
}

} // namespace Alnconv
