/*
 * Parses Clustal text line by line: after the header, parse gives each row line to readRow, which
 * splits it and passes it to the base class's addRow, while blank and conservation lines close the
 * current block. The collected rows become the alignment at the very end.
 */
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

// Empty text passes, which lets through row lines that carry no count.
bool isCount(std::string_view text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

ClustalReader::ClustalReader(const char* path, cmn::OpContext* context)
    : BlockRowsReader(path, context, "Failed to read Clustal data for URL: ") {}

bool ClustalReader::parse(InputFile& in, LineReader& lines, Vorn::AlignModel& model) {
    if (!readHeader(lines, isClustalHeader))
        return false;
    std::string_view line;
    while (nextLine(lines, line)) {
        const std::size_t number = lines.lineNumber();
        // A marks line and the blank line after it both come here, so endBlock is also called with
        // no new rows since the last call.
        if (isBlankLine(line) || isConservationLine(line)) {
            if (!endBlock(number))
                return false;
            rows.expectBytes(in.remaining());
        } else if (!readRow(line, number)) {
            return false;
        }
    }
    // The last block may end with the file and not with a blank line, so it is closed here.
    if (!readToEnd(lines) || !endBlock(lines.lineNumber()))
        return false;
    if (rows.empty()) {
        reportAt(lines.lineNumber(), "No sequences after the Clustal header");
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
