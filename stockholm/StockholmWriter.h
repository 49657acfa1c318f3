#ifndef ZENT_STOCKHOLM_STOCKHOLMWRITER_H
#define ZENT_STOCKHOLM_STOCKHOLMWRITER_H

#include "common/FileVisitor.h"

#include "VornModel/Model.h"

#include <cstddef>

namespace Zent::Stockholm {

// Writes a model's alignment as Stockholm: "# STOCKHOLM 1.0", the rows behind their names
// padded to one width, all columns in one block as Pfam does, then "//". The model's trees
// go ahead of the rows as "#=GF NH" lines (treeMarkup). Duplicate written
// names are renamed, in the host model too.
class StockholmWriter : public FileVisitor<Vorn::AlignModel> {
public:
    using FileVisitor::FileVisitor;

    // Rows written in place of the alignment's own, as PHYWriter::writeRowsOf takes them.
    void writeRowsOf(const RowSource* rows) { givenRows = rows; }

    void visit(Vorn::AlignModel& model) override;

protected:
    // Columns to a block; 0 for one block.
    StockholmWriter(const char* path, cmn::OpContext* context, std::size_t blockWidth)
        : FileVisitor(path, context), blockWidth(blockWidth) {}

private:
    void write(const Vorn::Alignment& alignment, const RowSource& rows);

    std::size_t blockWidth = 0;
    const RowSource* givenRows = nullptr;
};

// The same in blocks of 60 columns with a blank line between them.
class WrappedStockholmWriter : public StockholmWriter {
public:
    static constexpr std::size_t width = 60;

    WrappedStockholmWriter(const char* path, cmn::OpContext* context)
        : StockholmWriter(path, context, width) {}
};

} // namespace Zent::Stockholm

#endif
