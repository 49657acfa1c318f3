#ifndef ZENT_COMMON_BLOCKROWSREADER_H
#define ZENT_COMMON_BLOCKROWSREADER_H

#include "common/BlockRows.h"
#include "common/FileVisitor.h"
#include "io/InputFile.h"
#include "io/LineReader.h"

#include "VornModel/Model.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Zent {

// What the readers of block formats (Clustal, Stockholm) share: the visit, the rows of one
// read, and the failures, each chain led by the line where the read stopped and ended by the
// message that names the file. The model gets the new alignment only when everything was read.
class BlockRowsReader : public FileVisitor<Vorn::AlignModel> {
public:
    // Input without a size (a pipe, a device) is read up to this many bytes, and a line of it
    // to fewer than unsizedLineLimit; on a regular file the file's size bounds both. The
    // rows, held until the last block, then hold fewer residues than the limit.
    static constexpr std::int64_t unsizedInputLimit = std::int64_t(1) << 27;
    static constexpr std::size_t unsizedLineLimit = std::size_t(64) << 20;

    // dataFailure: the last message of a failed read, which the path follows.
    BlockRowsReader(const char* path, cmn::OpContext* context, const char* dataFailure)
        : FileVisitor(path, context), dataFailure(dataFailure) {}

    void visit(Vorn::AlignModel& model) final;

protected:
    // The format's own reading from the first line on; false when it reported a failure.
    virtual bool parse(InputFile& in, LineReader& lines, Vorn::AlignModel& model) = 0;

    // The next line without its line end; false at the end of the input, or after reporting
    // a line over the limit.
    bool nextLine(LineReader& lines, std::string_view& line);
    // Steps over blank lines to the header line, which must pass the test; otherwise reports,
    // as the other readers with a header do, "Incorrect file header for URL: " and the path.
    bool readHeader(LineReader& lines, bool (*test)(std::string_view line));

    bool addRow(std::string_view name, std::string_view residues, std::size_t line) {
        return accepted(rows.add(name, residues), line);
    }
    bool endBlock(std::size_t line) { return accepted(rows.endBlock(), line); }

    // The position, then the message.
    void reportAt(std::size_t line, const std::string& message);
    // "Invalid line in <format> data: " and the line.
    void reportInvalidLine(const char* format, std::string_view line, std::size_t number);
    // The lines ended because the input did, not at a limit or a read that failed (which is
    // reported).
    bool readToEnd(const LineReader& lines);

    BlockRows rows;

private:
    bool accepted(BlockRows::Fault fault, std::size_t line);

    const char* dataFailure;
    const InputFile* input = nullptr;
    // The read stopped at a limit, or at the header, whose message names the file itself.
    bool stoppedAtLimit = false;
    bool headerRefused = false;
};

} // namespace Zent

#endif
