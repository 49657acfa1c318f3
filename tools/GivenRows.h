#ifndef ALNCONV_GIVENROWS_H
#define ALNCONV_GIVENROWS_H

#include "tools/Fitting.h"
#include "tools/Formats.h"

#include "common/CharacterSets.h"
#include "common/RowSource.h"

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

namespace Alnconv {

// Whether the target can be written from rows held beside a model whose sequences carry only
// the names and the tree: its writer takes such rows, and fitting to the target changes none
// of their residues, so that fitting the model alone fits the file.
bool writesGivenRows(const Format& target, const Zent::RowSource& rows, const FitOptions& options);

// The target's save with those rows, one per sequence of the model's alignment, in its order,
// and the sets where its files hold them, as CarriedSets::save writes them.
bool saveGivenRows(const Format& target, const char* path, Vorn::AlignModel& model,
                   cmn::OpContext* context, const Zent::RowSource& rows,
                   const Zent::CharacterSets& sets);

} // namespace Alnconv

#endif
