#ifndef ZENT_COMMON_BLOCKROWSREADER_H
#define ZENT_COMMON_BLOCKROWSREADER_H

#include "common/BlockRows.h"
#include "common/FileVisitor.h"
#include "io/InputFile.h"
#include "io/LineReader.h"

#include "VornModel/Model.h"

#include <string>
#include <string_view>

namespace Zent {

// What the readers of block formats share: the rows of one visit, and a failure message for
// each fault of them at the line where it showed.
class BlockRowsReader : public FileVisitor<Vorn::AlignModel> {
public:
    using FileVisitor::FileVisitor;

    // Input without a size (a pipe, a device) is held to these: a line to fewer bytes, the
    // rows to fewer residues, and the input to fewer bytes (markup, which is not kept, may
    // come without end); on a regular file the file's size bounds them all.
    static constexpr std::size_t unsizedLineLimit = std::size_t(64) << 20;
    static constexpr std::size_t unsizedResidueLimit = std::size_t(128) << 20;
    static constexpr std::int64_t unsizedInputLimit = std::int64_t(256) << 20;

protected:
    void startRows(const InputFile& in) {
        rows = BlockRows();
        input = &in;
        residues = 0;
        overlong = false;
        headerRefused = false;
    }

    // The next line without its line end; false at the end of the input, or after reporting
    // a line over the limit.
    bool nextLine(LineReader& lines, std::string_view& line) {
        const bool unsized = !input->canSeek();
        const std::size_t limit = unsized ? unsizedLineLimit : static_cast<std::size_t>(-1);
        LinePiece piece;
        if (unsized && input->tell() >= unsizedInputLimit) {
            reportFailure("Input without a size is read up to " +
                          std::to_string(unsizedInputLimit) + " bytes (line " +
                          std::to_string(lines.lineNumber()) + ")");
            overlong = true;
            return false;
        }
        if (!lines.nextPiece(limit, piece))
            return false;
        line = piece.text;
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        if (piece.endsLine || line.size() < limit)
            return true;
        reportFailure("Line " + std::to_string(lines.lineNumber()) + " is longer than " +
                      std::to_string(limit) + " bytes");
        overlong = true;
        return false;
    }

    // Steps over blank lines to the header line, which must pass the test; otherwise reports,
    // as the other readers with a header do, "Incorrect file header for URL: " and the path,
    // and nothing after it.
    bool readHeader(LineReader& lines, bool (*test)(std::string_view line)) {
        std::string_view line;
        while (nextLine(lines, line))
            if (!isBlankLine(line)) {
                if (test(line))
                    return true;
                break;
            }
        if (!overlong) {
            reportFileFailure("Incorrect file header for URL: ");
            headerRefused = true;
        }
        return false;
    }

    // Reports the failure of a parse that started, with the message that names the file.
    void reportParseFailure(const char* message) {
        if (!headerRefused)
            reportFileFailure(message);
    }

    bool addRow(std::string_view name, std::string_view text, std::size_t line) {
        residues += text.size();
        if (!input->canSeek() && residues >= unsizedResidueLimit) {
            reportFailure("More than " + std::to_string(unsizedResidueLimit) +
                          " residues in input without a size (line " + std::to_string(line) + ")");
            return false;
        }
        return accepted(rows.add(name, text), line);
    }

    bool endBlock(std::size_t line) { return accepted(rows.endBlock(), line); }

    // "Invalid line in <format> data (line N): " and the line.
    void reportInvalidLine(const char* format, std::string_view line, std::size_t number) {
        reportFailure("Invalid line in " + std::string(format) + " data (line " +
                      std::to_string(number) + "): " + quotedLine(line));
    }

    // The lines ended because the input did: not at an overlong line, and not at a read
    // that failed, which is reported.
    bool readToEnd(const LineReader& lines) {
        if (lines.hasError())
            reportFailure("Read error after line " + std::to_string(lines.lineNumber()));
        return !overlong && !lines.hasError();
    }

    BlockRows rows;

private:
    bool accepted(BlockRows::Fault fault, std::size_t line) {
        if (fault == BlockRows::Fault::none)
            return true;
        reportFailure(faultMessage(rows, fault, line));
        return false;
    }

    const InputFile* input = nullptr;
    // The lines stopped at a limit, which was reported.
    bool overlong = false;
    bool headerRefused = false;
    std::size_t residues = 0;
};

} // namespace Zent

#endif
