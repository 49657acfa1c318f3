#ifndef ZENT_CLUSTAL_CLUSTALHEADER_H
#define ZENT_CLUSTAL_CLUSTALHEADER_H

#include <string_view>

namespace Zent::Clustal {

// The first line of a Clustal file: "CLUSTAL" and any version text ("CLUSTAL W (1.83)",
// "CLUSTAL O(1.2.4)", "CLUSTAL 2.1"), or another aligner's name and its version in
// parentheses in the same layout ("MUSCLE (3.8)", "Kalign (2.0)"), or a line that calls what
// follows a multiple sequence alignment.
bool isClustalHeader(std::string_view line);

// The file's first line that is not blank is a Clustal header.
bool isClustalFile(const char* path);

} // namespace Zent::Clustal

#endif
