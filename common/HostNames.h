#ifndef ZENT_COMMON_HOSTNAMES_H
#define ZENT_COMMON_HOSTNAMES_H

#include "common/WrittenNames.h"

#include "VornSeq/Alignment.h"

#include <string>
#include <vector>

namespace Zent {

// The names a file shows for the alignment's first count sequences, one per row and all
// different, under a format's name rule and width (see uniqueWrittenNames). A sequence whose
// name is shown with a suffix carries the suffix in the host model too, so that the model
// names what the file shows.
std::vector<std::string> claimHostNames(const Vorn::Alignment& alignment, std::size_t count,
                                        std::string (*rule)(const std::string&), std::size_t width);

} // namespace Zent

#endif
