#include "frame/GivenRowsPath.h"

#include "common/SourceBody.h"

#include "phylip/PhylipFormat.h"

namespace Zent {

bool writesGivenRows(const Vorn::ModelSource& source) {
    const Vorn::FormatList formats = source.getSupportedFormats();
    return !formats.empty() && formats.front().first == Phylip::Format::info.id;
}

bool saveWithRows(const Vorn::ModelSource& source, const char* path, Vorn::AlignModel& model,
                  cmn::OpContext* context, const RowSource& rows) {
    if (!writesGivenRows(source))
        return false;
    return SourceBody<Phylip::Format>::saveWith(
        path, model, context, [&rows](PHYWriter& writer) { writer.writeRowsOf(&rows); });
}

} // namespace Zent
