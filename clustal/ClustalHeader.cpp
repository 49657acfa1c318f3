/*
 * Recognises Clustal by its header line: isClustalFile applies isClustalHeader to a file's first
 * filled line, and the line test accepts any one of three signs.
 */
#include "clustal/ClustalHeader.h"

#include "common/Recogniser.h"

#include <cctype>

namespace Zent::Clustal {

namespace {

// A name of letters, digits, '-' and '_', blanks, and "(" with a ")" after it.
bool isNameAndVersion(std::string_view line) {
    // "MUSCLE (3.8)" passes with end at 6 and open at 7. "MUSCLE(3.8)" does not, as at least one
    // blank must lie between them.
    std::size_t end = 0;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) ||
                                 line[end] == '-' || line[end] == '_'))
        ++end;
    std::size_t open = end;
    while (open < line.size() && line[open] == ' ')
        ++open;
    return end > 0 && open > end && open < line.size() && line[open] == '(' &&
           line.find(')', open) != std::string_view::npos;
}

} // namespace

bool isClustalHeader(std::string_view line) {
    return line.substr(0, 7) == "CLUSTAL" || isNameAndVersion(line) ||
           line.find("multiple sequence alignment") != std::string_view::npos;
}

bool isClustalFile(const char* path) {
    return firstFilledLinePasses(path, isClustalHeader);
}

} // namespace Zent::Clustal
