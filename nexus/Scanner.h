#ifndef ZENT_NEXUS_SCANNER_H
#define ZENT_NEXUS_SCANNER_H

#include "io/InputFile.h"
#include "io/LineReader.h"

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

// Reads the characters up to the next line end into line, bracket comments removed (a
// comment across line breaks ends the line at its closing bracket). False at the end of the
// input or on a read error; a last line without a line break still counts unless a comment
// is left open in it.
bool readLine(LineReader& in, std::string& line);

// True when the stream's first whitespace-delimited word, upper-cased, is "#NEXUS". Only
// that word is consumed, and no more of it is read than can decide the answer.
bool checkNexusHeader(InputFile& in);

// The text without leading and trailing blanks, tabs, CRs and LFs.
std::string_view trim(std::string_view text);

void toUpper(std::string& text);

// True when the first "END" of the line (case-sensitive) is followed by the end of the line,
// white space, ';' or "BLOCK".
bool isEndLine(std::string_view line);

// Reads lines up to and including the first that isEndLine accepts; false at the end of input.
bool skipBlock(LineReader& in);

// The value written as KEY=value at the first occurrence of key in line (white space allowed
// around '='); the value ends at white space or ';'. Empty when there is none.
std::string_view findKeyValue(std::string_view key, std::string_view line);

} // namespace Zent::Nexus

#endif
