/*
 * Drives the reading of one block: read() resets the derived reader, feeds it lines until one ends
 * the block, then lets it judge completeness.
 */
#include "nexus/BlockReader.h"

#include "nexus/Scanner.h"

#include <algorithm>
#include <iterator>

namespace Zent {
namespace Nexus {

BlockReader::BlockReader(Failures& failures, const char* endOfInputMessage)
    : failures(failures), endOfInputMessage(endOfInputMessage) {}

bool BlockReader::read(Lines& in) {
    start();
    std::string line;
    do {
        if (!readLine(in, line)) {
            failures.report(endOfInputMessage);
            return false;
        }
        // The END line also passes through here before the end test, and further lines consumed
        // here never reach the loop.
        if (!readCommand(in, line))
            return false;
    } while (!endsHere(line));
    return finish();
}

void BlockReader::completeCommand(Lines& in, std::string& line) {
    static constexpr std::string_view commands[] = {
        "BEGIN",     "END",        "ENDBLOCK", "MATRIX",          "DIMENSIONS", "FORMAT",
        "TAXLABELS", "CHARLABELS", "OPTIONS",  "CHARSTATELABELS", "TITLE",      "LINK"};
    std::string next;
    while (!contains(line, ";")) {
        // Marking before each read lets just that line be put back: after "FORMAT GAP=-", a line
        // "matrix" is upper-cased, found in the list and left for the next read.
        in.mark();
        if (!readLine(in, next)) {
            in.backToMark();
            break;
        }
        toUpper(next);
        std::string_view text = trim(next);
        std::string_view word = text.substr(0, text.find_first_of(" \t\v\f;="));
        if (std::find(std::begin(commands), std::end(commands), word) != std::end(commands)) {
            in.backToMark();
            break;
        }
        line += ' ';
        line.append(text);
    }
    in.releaseMark();
}

} // namespace Nexus
} // namespace Zent
