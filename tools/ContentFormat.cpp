#include "tools/ContentFormat.h"

#include "tools/Formats.h"

#include "common/TextInput.h"

#include <string>

namespace Alnconv {

namespace {

constexpr std::size_t headSize = 1 << 20;

std::string headOf(const char* path) {
    std::string head;
    FileHandle file(std::fopen(path, "rb"));
    if (file) {
        head.resize(headSize);
        head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    }
    return head;
}

} // namespace

// A header tells for certain, so every header test comes before any guess by shape.
std::string_view contentFormatOf(const char* path) {
    for (const Format& format : formats())
        if (format.headerTest && format.headerTest(path))
            return format.name;
    const std::string head = headOf(path);
    for (const Format& format : formats())
        if (format.shapeTest && format.shapeTest(head))
            return format.name;
    return {};
}

} // namespace Alnconv
