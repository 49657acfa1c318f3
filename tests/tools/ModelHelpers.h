#ifndef ZENT_TESTS_TOOLS_MODELHELPERS_H
#define ZENT_TESTS_TOOLS_MODELHELPERS_H

#include "VornModel/Model.h"

#include <string>
#include <utility>
#include <vector>

namespace ZentTest {

using NamedRow = std::pair<std::string, std::string>;

// A model holding a nucleic-acid alignment of the rows, as a reader would leave it.
Vorn::AlignModel modelOf(const std::vector<NamedRow>& rows);
// Each sequence's name and stored residues, in order; empty when there is no alignment.
std::vector<NamedRow> contentOf(const Vorn::AlignModel& model);

} // namespace ZentTest

#endif
