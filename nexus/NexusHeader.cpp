#include "nexus/NexusHeader.h"

#include <cctype>
#include <string>

namespace Zent {

bool checkNexusHeader(InputFile& in) {
    static constexpr ByteSet whitespace(" \t\n\v\f\r");
    int c;
    while ((c = in.peek()) != InputFile::endOfFile && whitespace.has(static_cast<unsigned char>(c)))
        in.get();
    // One byte beyond "#NEXUS" tells that a word is longer, and so not the header: the rest
    // of such a word is left unread (it may never end, as on /dev/zero).
    std::string word;
    in.appendUntil(word, whitespace, 7);
    for (char& ch : word)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return word == "#NEXUS";
}

} // namespace Zent
