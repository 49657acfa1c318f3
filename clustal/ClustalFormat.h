#ifndef ZENT_CLUSTAL_CLUSTALFORMAT_H
#define ZENT_CLUSTAL_CLUSTALFORMAT_H

#include "clustal/ClustalHeader.h"
#include "clustal/ClustalReader.h"
#include "clustal/ClustalWriter.h"
#include "common/Recogniser.h"

namespace Zent::Clustal {

inline constexpr const char* extensions[] = {"aln", "clw", "clustal", nullptr};
// Its files tell themselves by their header line too.
inline constexpr FormatInfo info{
    "CLUSTAL", "Clustal Alignment File Format", {nullptr, isClustalFile, extensions}};
using Format = SourceFormat<info, ClustalReader, ClustalWriter>;

} // namespace Zent::Clustal

#endif
