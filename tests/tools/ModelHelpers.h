#ifndef ZENT_TESTS_TOOLS_MODELHELPERS_H
#define ZENT_TESTS_TOOLS_MODELHELPERS_H

#include "support/Alignments.h"

namespace ZentTest {

using NamedRow = Seq;

} // namespace ZentTest

#endif
