#include "frame/GivenRowsPath.h"

#include "common/SourceBody.h"

#include "nexus/NexusFormat.h"
#include "phylip/PhylipFormat.h"

namespace Zent {

namespace {

// The library format's own source, as the converter's descriptors make it: another source of
// the same format id (PhyML's NEXUS) has a writer of its own.
template <class Format> bool isSourceOf(const Vorn::ModelSource& source) {
    return dynamic_cast<const FormatSource<Format>*>(&source) != nullptr;
}

} // namespace

bool writesGivenRows(const Vorn::ModelSource& source) {
    return isSourceOf<Phylip::Format>(source) || isSourceOf<Nexus::Format>(source);
}

bool saveWithRows(const Vorn::ModelSource& source, const char* path, Vorn::AlignModel& model,
                  cmn::OpContext* context, const RowSource& rows, const CharacterSets* sets) {
    if (isSourceOf<Phylip::Format>(source))
        return SourceBody<Phylip::Format>::saveWith(
            path, model, context, [&rows](PHYWriter& writer) { writer.writeRowsOf(&rows); });
    if (isSourceOf<Nexus::Format>(source))
        return SourceBody<Nexus::Format>::saveWith(path, model, context,
                                                   [&rows, sets](Nexus::NexusWriter& writer) {
                                                       writer.writeRowsOf(&rows);
                                                       writer.writeSets(sets);
                                                   });
    return false;
}

} // namespace Zent
