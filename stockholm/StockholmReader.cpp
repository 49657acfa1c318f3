/*
 * Reads a file in three steps: the header, the lines up to "//", then a count of the headers after
 * it. Rows and tree lines gather in the reader's members meanwhile. Only when readAlignment
 * succeeds does parse build an alignment from them, add the tree and hand it to the model.
 */
#include "stockholm/StockholmReader.h"

namespace Zent::Stockholm {

namespace {

bool endsAlignment(std::string_view line) {
    return line.substr(0, 2) == "//";
}

} // namespace

bool StockholmReader::isHeader(std::string_view line) {
    return line.substr(0, 11) == "# STOCKHOLM";
}

StockholmReader::StockholmReader(const char* path, cmn::OpContext* context)
    : BlockRowsReader(path, context, "Failed to read Stockholm data for URL: ") {}

bool StockholmReader::parse(InputFile& in, LineReader& lines, Vorn::AlignModel& model) {
    if (!readHeader(lines, isHeader) || !readAlignment(in, lines))
        return false;
    if (rows.empty()) {
        reportAt(lines.lineNumber(), "No sequences in the Stockholm alignment");
        return false;
    }
    boost::shared_ptr<Vorn::Alignment> alignment = Alnconv::makeAlignment(rows.collected());
    trees.storeIn(*alignment);
    model.setAlignment(alignment);
    noteAlignmentsLeft(lines);
    return true;
}

bool StockholmReader::readAlignment(InputFile& in, LineReader& lines) {
    std::string_view line;
    while (nextLine(lines, line)) {
        const std::size_t number = lines.lineNumber();
        // The last block is ended here too, since no blank line has to come before "//".
        if (endsAlignment(line))
            return endBlock(number);
        if (line[0] == '#') {
            trees.take(line);
            continue;
        }
        if (isBlankLine(line)) {
            if (!endBlock(number))
                return false;
            rows.expectBytes(in.remaining());
            continue;
        }
        std::string_view name, residues, rest;
        if (!splitRowLine(line, name, residues, rest) || !rest.empty()) {
            reportInvalidLine("Stockholm", line, number);
            return false;
        }
        if (!addRow(name, residues, number))
            return false;
    }
    // Without "//" the read fails in either case; this message is added only when readToEnd holds.
    if (readToEnd(lines))
        reportAt(lines.lineNumber(), "The Stockholm alignment ends without \"//\"");
    return false;
}

// Only the headers are looked for: what the other alignments hold is not checked.
void StockholmReader::noteAlignmentsLeft(LineReader& lines) {
    std::size_t left = 0;
    LinePiece start;
    // The header mark takes 11 bytes, so a piece of 16 can hold it. The rest of a longer line is
    // skipped, so that a mark further along it is not counted.
    while (lines.nextPiece(16, start)) {
        left += isHeader(start.text);
        if (!start.endsLine)
            lines.skipLine();
    }
    if (left > 0 && context)
        context->error("Read the first of " + std::to_string(left + 1) + " alignments, not the " +
                       std::to_string(left) + " after it, in URL: " + path);
}

} // namespace Zent::Stockholm
