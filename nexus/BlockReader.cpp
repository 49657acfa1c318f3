#include "nexus/BlockReader.h"

#include "nexus/Scanner.h"

namespace Zent {
namespace Nexus {

BlockReader::BlockReader(Failures& failures, const char* endOfInputMessage)
    : failures(failures), endOfInputMessage(endOfInputMessage) {}

bool BlockReader::read(LineReader& in) {
    start();
    std::string line;
    do {
        if (!readLine(in, line)) {
            failures.report(endOfInputMessage);
            return false;
        }
        if (!readCommand(in, line))
            return false;
    } while (!isEndLine(line));
    return finish();
}

bool BlockReader::isTitleOrLink(std::string_view line) {
    std::string_view rest = trim(line);
    std::string_view word = rest.substr(0, rest.find_first_of(" \t\n\v\f\r;"));
    return word == "TITLE" || word == "LINK";
}

} // namespace Nexus
} // namespace Zent
