/*
 * Recognises a Stockholm file with the header test its reader uses.
 */
#include "stockholm/StockholmFormat.h"

namespace Zent::Stockholm {

bool isStockholmFile(const char* path) {
    return firstFilledLinePasses(path, StockholmReader::isHeader);
}

} // namespace Zent::Stockholm
