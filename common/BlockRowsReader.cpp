/*
 * Carries one read of a block format from open to outcome. visit opens the input, resets the state
 * of the last read and hands the lines to the derived class's parse, which can draw on readHeader,
 * nextLine, addRow and endBlock. The shared helpers report a failure where it happens and return
 * false, and once parse returns false visit closes the chain of messages with dataFailure.
 */
#include "common/BlockRowsReader.h"

#include "common/Report.h"

#include <algorithm>

namespace Zent {

void BlockRowsReader::visit(Vorn::AlignModel& model) {
    InputFile in;
    failed = false;
    if (!openFile(in))
        return;
    in.limitUnsized(unsizedInputLimit);
    LineReader lines(in, LineEnds::pairOrSingle);
    rows = BlockRows();
    // input points at a local of visit, so the helpers that read through it may run only while
    // parse does.
    input = &in;
    stoppedAtLimit = false;
    headerRefused = false;
    if (parse(in, lines, model))
        return;
    if (headerRefused)
        return;
    if (in.overLimit()) {
        reportAt(std::max<std::size_t>(lines.lineNumber(), 1), "");
        reportPastLimit(in);
    }
    reportFileFailure(dataFailure);
}

bool BlockRowsReader::nextLine(LineReader& lines, std::string_view& line) {
    // With seekable input the limit is the greatest size_t, so the refusal below concerns only
    // pipes and devices.
    const std::size_t limit = input->canSeek() ? static_cast<std::size_t>(-1) : unsizedLineLimit;
    LinePiece piece;
    if (!lines.nextPiece(limit, piece))
        return false;
    line = piece.text;
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    // A short piece without a line end passes, as a last line may lack one.
    if (piece.endsLine || line.size() < limit)
        return true;
    reportAt(lines.lineNumber(),
             "Line longer than " + std::to_string(limit) + " bytes, the most of a pipe or device");
    stoppedAtLimit = true;
    return false;
}

bool BlockRowsReader::readHeader(LineReader& lines, bool (*test)(std::string_view line)) {
    std::string_view line;
    while (nextLine(lines, line))
        if (!isBlankLine(line)) {
            if (test(line))
                return true;
            break;
        }
    // The lines ended at a limit here: nextLine has reported a long line, visit will report an
    // overrun, and headerRefused stays false so that dataFailure still follows.
    if (stoppedAtLimit || input->overLimit())
        return false;
    reportAt(std::max<std::size_t>(lines.lineNumber(), 1), "");
    reportFileFailure("Incorrect file header for URL: ");
    headerRefused = true;
    return false;
}

void BlockRowsReader::reportAt(std::size_t line, const std::string& message) {
    reportFailure(linePosition(line));
    if (!message.empty())
        reportFailure(message);
}

void BlockRowsReader::reportInvalidLine(const char* format, std::string_view line,
                                        std::size_t number) {
    reportAt(number, "Invalid line in " + std::string(format) + " data: " + quotedLine(line));
}

bool BlockRowsReader::readToEnd(const LineReader& lines) {
    // An overrun is left to visit, which would otherwise report it a second time.
    if (lines.hasError() && !input->overLimit())
        reportAt(std::max<std::size_t>(lines.lineNumber(), 1), "Read error");
    return !stoppedAtLimit && !lines.hasError();
}

bool BlockRowsReader::accepted(BlockRows::Fault fault, std::size_t line) {
    if (fault == BlockRows::Fault::none)
        return true;
    reportAt(line, faultMessage(rows, fault));
    return false;
}

} // namespace Zent
