#ifndef ZENT_NEXUS_SCANNER_H
#define ZENT_NEXUS_SCANNER_H

#include "io/InputFile.h"
#include "io/LineReader.h"
#include "nexus/Failures.h"

#include <string>
#include <string_view>

// The line scanner under every NEXUS block reader: lines without comments, the END test,
// block skipping and KEY=value settings. Bytes are classified as in the C locale; bytes
// above 127 are neither letters nor white space.

namespace Zent::Nexus {

// CR LF, a lone CR and a lone LF each end one line.
inline constexpr LineEnds lineEnds = LineEnds::pairOrSingle;

inline constexpr ByteSet nexusWhitespace(" \t\n\v\f\r");

inline bool isSpace(char c) {
    return nexusWhitespace.has(static_cast<unsigned char>(c));
}
inline bool isLetter(char c) {
    unsigned char folded = static_cast<unsigned char>(c) | 0x20;
    return folded >= 'a' && folded <= 'z';
}
inline char upperByte(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// A line of an input without a size (a pipe, a device) holds fewer bytes than this; on a
// regular file the file's size bounds it.
inline constexpr std::size_t unsizedLineLimit = std::size_t(64) << 20;

// The lines of one NEXUS document. A line that reaches its limit is reported once, and the
// input then counts as ended.
class Lines : public LineReader {
public:
    explicit Lines(InputFile& in, Failures* failures = nullptr);
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    ~Lines();

    // How many more bytes line may take.
    std::size_t room(const std::string& line) const {
        return line.size() < limit ? limit - line.size() : 0;
    }
    // Reports a line that reached its limit; true when it did, and from then on.
    bool stopsAt(const std::string& line);
    bool cutShort() const { return overlong; }
    // Input without a size went on past the most read of it.
    bool pastLimit() const { return input.overLimit(); }
    // The bytes left of a regular file; -1 on an input without a size.
    std::int64_t bytesLeft() const { return input.remaining(); }

    // On a regular file or bytes in memory, the next line where it lies in the input when it
    // holds no '[': what readLine gives of it. False, reading nothing, on a line with a '['
    // (readLine takes its comments out), on a line of a MiB or more, on other input (whose
    // lines have a limit), on a last line without a line end and after a read error.
    bool viewLine(std::string_view& line);
    // Where viewLine can read (and no read has failed), the bytes buffered from the next one
    // on; nothing elsewhere. A scanner that finds whole lines in them by itself takes them
    // with takeLines, as viewLine would have taken them one by one.
    std::string_view bufferedAhead() const;

private:
    InputFile& input;
    Failures* failures;
    std::size_t limit;
    bool overlong = false;
};

// Reads the characters up to the next line end into line, bracket comments removed (a
// comment across line breaks ends the line at its closing bracket). A '[' inside a quoted
// word opens no comment; a quoted word ends at the end of its line at the latest. False at
// the end of the input, on a read error or at a line over its limit; a last line without a
// line break still counts unless a comment is left open in it.
bool readLine(Lines& in, std::string& line);

// True when the stream's first whitespace-delimited word, upper-cased, is "#NEXUS". Only
// that word is consumed, and no more of it is read than can decide the answer; the lines
// count the blank lines ahead of it.
bool checkNexusHeader(LineReader& lines);
bool checkNexusHeader(InputFile& in);

// The text without leading and trailing blanks, tabs, CRs and LFs.
std::string_view trim(std::string_view text);

void toUpper(std::string& text);

// True when the first "END" of the line (case-sensitive) is followed by the end of the line,
// white space, ';' or "BLOCK".
bool isEndLine(std::string_view line);
// A command that names a block or ties it to others (TITLE, LINK, in any case): its text may
// hold any keyword.
bool isTitleOrLink(std::string_view line);
// The line ends a block: isEndLine in any letter case, on a line other than a TITLE or LINK.
bool endsBlock(std::string_view line);

// The name of the block a BEGIN line opens, upper-cased: the word after its first "BEGIN", up to
// white space or ';'. Empty when the line holds no BEGIN.
std::string blockName(std::string_view line);

// Reads lines up to and including the first that endsBlock accepts; false at the end of input.
bool skipBlock(Lines& in);

// The value written as KEY=value at the first occurrence of key in line (white space allowed
// around '='); the value ends at white space or ';'. Empty when there is none.
std::string_view findKeyValue(std::string_view key, std::string_view line);

} // namespace Zent::Nexus

#endif
