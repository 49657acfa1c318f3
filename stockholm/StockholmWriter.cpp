/*
 * Writes an alignment from the rows visit obtains, or nothing when startWritingFrom gives none.
 * The written names are settled before any output, because the tree lines and the rows must show
 * the same ones. The header, tree lines, a blank line, the blocks and "//" then follow in that
 * order, and finishFile closes the work.
 */
#include "stockholm/StockholmWriter.h"

#include "common/BlockRowsWriter.h"
#include "common/FileNames.h"
#include "stockholm/StockholmTrees.h"

#include <string>

namespace Zent::Stockholm {

namespace {

// A sequence renamed apart from another carries the suffix after its host name too.
constexpr NameRule names{stockholmWrittenName, WrittenNames::Quotes::None, std::string::npos,
                         NameRule::Renamed::Suffixed};

} // namespace

void StockholmWriter::visit(Vorn::AlignModel& model) {
    RowsToWrite taken;
    if (const RowSource* rows = startWritingFrom(model, givenRows, taken))
        write(*taken.alignment, *rows);
}

void StockholmWriter::write(const Vorn::Alignment& alignment, const RowSource& rows) {
    OutputFile out;
    if (!openFile(out))
        return;
    const FileNames fileNames(alignment, rows.count(), names);
    const std::vector<std::string>& written = fileNames.written();
    RowBlocks blocks;
    blocks.width = blockWidth;
    // One more than the longest name leaves at least one blank before the residues.
    blocks.nameWidth = longestName(written) + 1;
    out.write("# STOCKHOLM 1.0\n");
    if (boost::shared_ptr<Vorn::PhyData> phyData = alignment.getPhyData())
        out.write(treeMarkup(alignment, *phyData, fileNames));
    out.write("\n");
    blocks.write(out, rows, written);
    out.write("//\n");
    finishFile(out);
}

} // namespace Zent::Stockholm
