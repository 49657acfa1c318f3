#ifndef ALNCONV_NAMEWARNINGS_H
#define ALNCONV_NAMEWARNINGS_H

#include <cstddef>
#include <string>
#include <vector>

namespace Alnconv {

// One line for every name that, cut to limit characters, comes out as an earlier,
// different name cut the same way.
std::vector<std::string> cutNameClashes(const std::vector<std::string>& names, std::size_t limit);
// One line for every sequence whose name the writer changed.
std::vector<std::string> renamedSequences(const std::vector<std::string>& before,
                                          const std::vector<std::string>& after);

} // namespace Alnconv

#endif
