#include "common/FormatDescriptor.h"

#include "common/Recogniser.h"
#include "io/InputFile.h"
#include "io/LineReader.h"

#include <algorithm>

namespace Zent {

bool FormatDescriptor::hasExtension(const char* path) const {
    auto matches =
        extensionMatch == ExtensionMatch::FirstThree ? matchesExtension : matchesWholeExtension;
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const char* extension) { return matches(path, extension); });
}

std::string withEvery(std::string text, bool (*from)(char), char to) {
    std::replace_if(text.begin(), text.end(), from, to);
    return text;
}

bool isLineEnd(char c) {
    return isLineEndByte(c);
}

bool isWhiteSpace(char c) {
    return isWhiteSpaceByte(c);
}

// Asked of every byte of a million names: a table, not a search of the list.
bool isNewickPunctuation(char c) {
    static constexpr ByteSet punctuation("()[]:;,'#");
    return punctuation.has(static_cast<unsigned char>(c));
}

} // namespace Zent
