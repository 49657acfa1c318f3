#include "common/FormatDescriptor.h"

#include "common/Recogniser.h"
#include "io/LineReader.h"

#include <algorithm>
#include <cstring>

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

bool isNewickPunctuation(char c) {
    return c != '\0' && std::strchr("()[]:;,'#", c) != nullptr;
}

} // namespace Zent
