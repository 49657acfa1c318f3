#include "tools/ContentFormat.h"

#include "tools/Formats.h"
#include "tools/TextInput.h"

#include <cctype>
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

std::string_view trimmedStart(std::string_view line) {
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    return line;
}

// Skips the digits of one unsigned integer at the start of text; false when there is none.
bool skipInteger(std::string_view& text) {
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    text.remove_prefix(digits);
    return digits > 0;
}

// Two integers, as the PHYLIP header begins; anything after them is the reader's business.
bool isPhylipHeader(std::string_view line) {
    line = trimmedStart(line);
    if (!skipInteger(line) || line.empty() || !isBlank(line.front()))
        return false;
    line = trimmedStart(line);
    return skipInteger(line) && (line.empty() || isBlank(line.front()));
}

bool isMsf(std::string_view head) {
    LineCursor lines(head);
    std::string_view line;
    bool sawHeader = false;
    while (lines.next(line)) {
        if (sawHeader && trimmedStart(line).substr(0, 2) == "//")
            return true;
        sawHeader = sawHeader || line.find("MSF:") != std::string_view::npos;
    }
    return false;
}

// The header, or a tree (with whatever the reader takes after it) ahead of the header.
bool isPhylip(std::string_view head) {
    LineCursor lines(head);
    std::string_view line;
    if (!lines.nextFilled(line))
        return false;
    if (isPhylipHeader(line))
        return true;
    if (trimmedStart(line).front() != '(')
        return false;
    while (lines.next(line))
        if (isPhylipHeader(line))
            return true;
    return false;
}

std::string_view textFormatOf(std::string_view head) {
    if (isMsf(head))
        return "msf";
    if (isPhylip(head))
        return "phy";
    return {};
}

} // namespace

std::string_view contentFormatOf(const char* path) {
    for (const char* name : {"msa", "nex", "fasta"})
        if (formatNamed(name)->source.handles(path))
            return name;
    const std::string head = headOf(path, firstLook);
    const std::string_view format = textFormatOf(head);
    if (!format.empty() || head.size() < firstLook)
        return format;
    return textFormatOf(headOf(path, widestLook));
}

} // namespace Alnconv
