#ifndef ZENT_FRAME_CHARACTERSETSPATH_H
#define ZENT_FRAME_CHARACTERSETSPATH_H

// The one path by which character sets travel beside the host's model, which has no place
// for them: the converter reads and writes a format that carries sets through these, with
// the same reader and writer, messages and results as the format's model source, and the
// sets in a record of its own. The exported sources never ask for sets and read as before.
// Internal: the library exports none of it.

#include "common/CharacterSets.h"

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"
#include "VornModel/ModelSource.h"

namespace Zent {

// Whether the files of the source's format carry character sets (NEXUS's do).
bool carriesCharacterSets(const Vorn::ModelSource& source);

// As the source's retrieve; the sets of a file that was read go to sets, which a failed read
// leaves as it was.
bool retrieveWithSets(const Vorn::ModelSource& source, const char* path, Vorn::AlignModel& model,
                      cmn::OpContext* context, const char* pattern, CharacterSets& sets);

// As the source's save, with the sets written into the file.
bool saveWithSets(const Vorn::ModelSource& source, const char* path, Vorn::AlignModel& model,
                  cmn::OpContext* context, const CharacterSets& sets);

} // namespace Zent

#endif
