#include "tools/ContentFormat.h"

#include "tools/Formats.h"
#include "tools/TextInput.h"

#include <cctype>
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

} // namespace

std::string_view contentFormatOf(const char* path) {
    for (const char* name : {"msa", "nex", "fasta", "clustal", "stockholm"})
        if (formatNamed(name)->source.handles(path))
            return name;
    const std::string head = headOf(path);
    if (isMsf(head))
        return "msf";
    if (isPhylip(head))
        return "phy";
    return {};
}

} // namespace Alnconv
