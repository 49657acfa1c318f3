#include "stockholm/StockholmWriter.h"

#include "common/BlockRowsWriter.h"
#include "common/HostNames.h"

#include <string>

namespace Zent::Stockholm {

void StockholmWriter::visit(Vorn::AlignModel& model) {
    failed = false;
    boost::shared_ptr<Vorn::Alignment> alignment;
    Rows rows;
    unsigned dimension = 0;
    if (!rowsToWrite(model, alignment, rows, dimension))
        return;
    OutputFile out;
    if (!openFile(out))
        return;
    const std::vector<std::string> names =
        claimHostNames(*alignment, rows.size(), stockholmWrittenName, std::string::npos);
    RowBlocks blocks;
    blocks.width = blockWidth;
    blocks.nameWidth = longestName(names) + 1;
    out.write("# STOCKHOLM 1.0\n\n");
    blocks.write(out, rows, names);
    out.write("//\n");
    finishFile(out);
}

} // namespace Zent::Stockholm
