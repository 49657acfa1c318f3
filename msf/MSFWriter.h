#ifndef ZENT_MSF_MSFWRITER_H
#define ZENT_MSF_MSFWRITER_H

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <string>
#include <string_view>

namespace Zent::Msf {

// Writes a model's alignment as MSF: format and summary lines, one "Name:" line per
// sequence with its check value, then blocks of 50 columns in groups of ten under a line of
// column positions. Duplicate written names are renamed, in the host model too.
class MSFWriter : public FileVisitor<Vorn::AlignModel> {
public:
    using FileVisitor::FileVisitor;

    // Rows written in place of the alignment's own, as PHYWriter::writeRowsOf takes them; gaps
    // are shown as dots as they are written, the rows left as they are.
    void writeRowsOf(const RowSource* rows) { givenRows = rows; }

    void visit(Vorn::AlignModel& model) override;

    // The check value of one row as written: the sum of each character's value (a to z
    // counted as upper case, bytes above 127 as negative) times its weight, the weights
    // running 1..57 and starting over, kept modulo 10000 after every character.
    static int sequenceChecksum(std::string_view text);

private:
    const RowSource* givenRows = nullptr;
};

} // namespace Zent::Msf

#endif
