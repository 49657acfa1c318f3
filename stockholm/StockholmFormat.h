#ifndef ZENT_STOCKHOLM_STOCKHOLMFORMAT_H
#define ZENT_STOCKHOLM_STOCKHOLMFORMAT_H

#include "common/Recogniser.h"
#include "stockholm/StockholmReader.h"
#include "stockholm/StockholmWriter.h"

namespace Zent::Stockholm {

// The first line that is not blank is the "# STOCKHOLM" header.
bool isStockholmFile(const char* path);

inline constexpr const char* extensions[] = {"sto", "stk", "sth", nullptr};
inline constexpr FormatInfo info{
    "STOCKHOLM", "Stockholm Alignment File Format", {nullptr, isStockholmFile, extensions}};
using Format = SourceFormat<info, StockholmReader, StockholmWriter>;

// The same format written in blocks of 60 columns, for the converter's --stockholm-wrap.
inline constexpr FormatInfo wrappedInfo{
    "STOCKHOLM", "Stockholm Alignment File Format", {nullptr, isStockholmFile, extensions}};
using WrappedFormat = SourceFormat<wrappedInfo, StockholmReader, WrappedStockholmWriter>;

} // namespace Zent::Stockholm

#endif
