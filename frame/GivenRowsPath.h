#ifndef ZENT_FRAME_GIVENROWSPATH_H
#define ZENT_FRAME_GIVENROWSPATH_H

// The path by which a caller inside the project has a format's writer write rows it holds
// itself, beside a host model whose sequences carry only the names and the tree: the same
// writer, messages and results as the format's model source, without the residues copied
// into host sequences and again into the host's aligned rows. Internal: the library exports
// none of it.

#include "common/CharacterSets.h"
#include "common/RowSource.h"

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"
#include "VornModel/ModelSource.h"

namespace Zent {

// Whether the source's writer takes rows given beside the model: the converter's sources of
// PHYLIP, NEXUS, MSF, Clustal and Stockholm.
bool writesGivenRows(const Vorn::ModelSource& source);

// As the source's save, the rows written those given, one per sequence of the model's
// alignment, in its order; a NEXUS file with the sets, when there are any, as saveWithSets
// writes them.
bool saveWithRows(const Vorn::ModelSource& source, const char* path, Vorn::AlignModel& model,
                  cmn::OpContext* context, const RowSource& rows, const CharacterSets* sets);

} // namespace Zent

#endif
