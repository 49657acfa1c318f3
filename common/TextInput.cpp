/*
 * Reads files into memory and cuts text into words, lines and residues for the text formats'
 * parsers. readWholeFile() delivers the bytes, LineCursor walks their lines, and the trimming
 * functions return views into the caller's text, which must outlive them. One definition of white
 * space, isBlank(), serves them all.
 */
#include "common/TextInput.h"

#include "common/Bytes16.h"

#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

namespace Alnconv {

namespace {

bool isDirectory(std::FILE* file) {
    struct stat info;
    return fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
}

// What a regular file holds, read in one go; -1 for other files, read block by block.
std::int64_t regularFileSize(std::FILE* file) {
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_size;
    return -1;
}

// Any byte at or below the blank, sixteen at a time: every white-space byte is one of them,
// so a text without any is appended whole.
bool mayHoldBlanks(std::string_view text) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    Bytes16 low = {};
    std::size_t at = 0;
    for (; at + 16 <= text.size(); at += 16) {
        low |= (Bytes16)(load16(bytes + at) <= ' ');
    }
    // Control bytes such as 0x01 count as low too, so true means only that blanks are possible;
    // appendResidues() then looks at each byte and still keeps those that are not white space.
    bool found = anySet(low);
    for (; at < text.size(); ++at)
        found = found || bytes[at] <= ' ';
    return found;
}

} // namespace

FileRead readWholeFile(const char* path, std::string& bytes) {
    FileHandle file(std::fopen(path, "rb"));
    if (!file || isDirectory(file.get()))
        return FileRead::CannotOpen;
    std::FILE* raw = file.get();
    const std::int64_t size = regularFileSize(raw);
    // A regular file is read in one call, and the second resize drops what a short read left
    // unfilled. With no known size the buffer stays empty here and the loop below does the
    // reading, which also picks up bytes beyond the size reported.
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), raw));
    const std::size_t limit = size < 0 ? unsizedTextLimit : static_cast<std::size_t>(-1);
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, raw)) > 0) {
        // Subtracting first cannot overflow, as bytes never grows past limit. An input of exactly
        // 268435456 bytes from a pipe is accepted; one byte more finds 0 left and gives TooLong.
        if (got > limit - bytes.size())
            return FileRead::TooLong;
        bytes.append(block, got);
    }
    return std::ferror(raw) ? FileRead::CannotRead : FileRead::Done;
}

int firstFilledByte(const char* path) {
    FileHandle file(std::fopen(path, "rb"));
    if (!file)
        return EOF;
    // An int keeps the byte 0xFF, read as 255, apart from EOF.
    int c;
    while ((c = std::getc(file.get())) != EOF && isBlank(static_cast<char>(c))) {
    }
    return c;
}

std::string_view firstWord(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    std::size_t end = start;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return text.substr(start, end - start);
}

std::string_view trimmedStart(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view trimmed(std::string_view text) {
    text = trimmedStart(text);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

void appendResidues(std::vector<char>& row, std::string_view text) {
    if (!mayHoldBlanks(text)) {
        row.insert(row.end(), text.begin(), text.end());
        return;
    }
    const char* p = text.data();
    const char* end = p + text.size();
    // Copies whole runs between blanks rather than single bytes: "ACG TTA" is two inserts.
    while (p < end) {
        while (p < end && isBlank(*p))
            ++p;
        const char* run = p;
        while (p < end && !isBlank(*p))
            ++p;
        row.insert(row.end(), run, p);
    }
}

// The reader is built on input before any text is opened, so input has to stay declared ahead of
// lines in the class.
LineCursor::LineCursor(std::string_view text) : lines(input, Zent::LineEnds::pairOrSingle) {
    input.openBytes(text);
}

bool LineCursor::nextFilled(std::string_view& line) {
    while (next(line))
        if (!isBlankText(line))
            return true;
    return false;
}

bool isBlankText(std::string_view text) {
    for (char c : text)
        if (!isBlank(c))
            return false;
    return true;
}

} // namespace Alnconv
