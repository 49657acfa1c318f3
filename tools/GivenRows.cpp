/*
 * Saves an alignment from rows kept beside the model, after a check that the writer and the fit
 * allow it.
 */
#include "tools/GivenRows.h"

#include "frame/GivenRowsPath.h"

namespace Alnconv {

bool writesGivenRows(const Format& target, const Zent::RowSource& rows, const FitOptions& options) {
    return Zent::writesGivenRows(target.source) && residuesStay(rows, target, options);
}

bool saveGivenRows(const Format& target, const char* path, Vorn::AlignModel& model,
                   cmn::OpContext* context, const Zent::RowSource& rows,
                   const Zent::CharacterSets& sets) {
    // An empty collection is passed as null, not as a pointer to nothing.
    return Zent::saveWithRows(target.source, path, model, context, rows,
                              sets.empty() ? nullptr : &sets);
}

} // namespace Alnconv
