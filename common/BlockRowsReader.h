#ifndef ZENT_COMMON_BLOCKROWSREADER_H
#define ZENT_COMMON_BLOCKROWSREADER_H

#include "common/BlockRows.h"
#include "common/FileVisitor.h"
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

protected:
    void startRows() { rows = BlockRows(); }

    bool addRow(std::string_view name, std::string_view residues, std::size_t line) {
        return accepted(rows.add(name, residues), line);
    }

    bool endBlock(std::size_t line) { return accepted(rows.endBlock(), line); }

    // "Invalid line in <format> data (line N): " and the line.
    void reportInvalidLine(const char* format, std::string_view line, std::size_t number) {
        reportFailure("Invalid line in " + std::string(format) + " data (line " +
                      std::to_string(number) + "): " + quotedLine(line));
    }

    // A read that failed, as opposed to the input having ended, is reported.
    bool readToEnd(const LineReader& lines) {
        if (lines.hasError())
            reportFailure("Read error after line " + std::to_string(lines.lineNumber()));
        return !lines.hasError();
    }

    BlockRows rows;

private:
    bool accepted(BlockRows::Fault fault, std::size_t line) {
        if (fault == BlockRows::Fault::none)
            return true;
        reportFailure(faultMessage(rows, fault, line));
        return false;
    }
};

} // namespace Zent

#endif
