#include "clustal/ClustalReader.h"

#include "clustal/ClustalHeader.h"

#include <cctype>

namespace Zent::Clustal {

namespace {

// The marks under a block: '*', ':' and '.' under its columns, blanks elsewhere. It begins
// with a blank, where a row line begins with its name.
bool isConservationLine(std::string_view line) {
    if (line.empty() || (line[0] != ' ' && line[0] != '\t'))
        return false;
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '*' && c != ':' && c != '.')
            return false;
    return true;
}

bool isCount(std::string_view text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

void ClustalReader::visit(Vorn::AlignModel& model) {
    InputFile in;
    failed = false;
    if (!openFile(in))
        return;
    if (!parse(in, model))
        reportParseFailure("Failed to read Clustal data for URL: ");
}

bool ClustalReader::parse(InputFile& in, Vorn::AlignModel& model) {
    LineReader lines(in, LineEnds::pairOrSingle);
    startRows(in);
    if (!readHeader(lines, isClustalHeader))
        return false;
    std::string_view line;
    while (nextLine(lines, line)) {
        const std::size_t number = lines.lineNumber();
        if (isBlankLine(line) || isConservationLine(line)) {
            if (!endBlock(number))
                return false;
            rows.expectBytes(in.remaining());
        } else if (!readRow(line, number)) {
            return false;
        }
    }
    if (!readToEnd(lines) || !endBlock(lines.lineNumber() + 1))
        return false;
    if (rows.empty()) {
        reportFailure("No sequences after the Clustal header");
        return false;
    }
    model.setAlignment(Alnconv::makeAlignment(rows.collected()));
    return true;
}

bool ClustalReader::readRow(std::string_view line, std::size_t number) {
    std::string_view name, residues, rest;
    if (!splitRowLine(line, name, residues, rest) || !isCount(rest)) {
        reportInvalidLine("Clustal", line, number);
        return false;
    }
    return addRow(name, residues, number);
}

} // namespace Zent::Clustal
