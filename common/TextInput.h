#ifndef ALNCONV_TEXTINPUT_H
#define ALNCONV_TEXTINPUT_H

#include "io/InputFile.h"
#include "io/LineReader.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Alnconv {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

enum class FileRead { Done, CannotOpen, CannotRead, TooLong };

// The most read of a file without a size (a pipe, a device): an endless input must end, and
// the text is held whole while it is parsed.
constexpr std::size_t unsizedTextLimit = std::size_t(256) << 20;

// Reads the whole file into bytes; TooLong, bytes cut, for a file without a size that holds
// more than unsizedTextLimit bytes.
FileRead readWholeFile(const char* path, std::string& bytes);

// The file's first byte that is not white space; EOF when there is none or no file.
int firstFilledByte(const char* path);

// White space as the C locale's isspace() knows it.
inline bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The first run of bytes of text that are not white space; empty, at the text's end, when
// there is none.
std::string_view firstWord(std::string_view text);

// The text without the white space it begins with.
std::string_view trimmedStart(std::string_view text);
// The text without the white space it begins and ends with.
std::string_view trimmed(std::string_view text);

// Appends every byte of text that is not white space to row.
void appendResidues(std::vector<char>& row, std::string_view text);

// The lines of a text held in memory, without their line ends (LF, CR LF or a lone CR).
class LineCursor {
public:
    explicit LineCursor(std::string_view text);
    LineCursor(const LineCursor&) = delete;
    LineCursor& operator=(const LineCursor&) = delete;

    // False at the end of the text; otherwise line holds the next line.
    bool next(std::string_view& line) { return lines.next(line); }
    // The next line that holds something besides white space.
    bool nextFilled(std::string_view& line);
    // Number of the line last returned, counted from 1.
    std::size_t lineNumber() const { return lines.lineNumber(); }
    // A second reading of the same lines goes back here, line numbers included.
    void mark() { lines.mark(); }
    void backToMark() { lines.backToMark(); }

private:
    Zent::InputFile input;
    Zent::LineReader lines;
};

// The text holds white space only.
bool isBlankText(std::string_view text);

} // namespace Alnconv

#endif
