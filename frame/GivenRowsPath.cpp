/*
 * Saves rows held by the caller through the writer of the format that the source belongs to. The
 * source's dynamic type picks the format; the source itself is not called to save. Each branch
 * runs SourceBody's save with a callback that points the writer at the rows and applies
 * AllowConverterThreads to it.
 */
#include "frame/GivenRowsPath.h"

#include "common/SourceBody.h"

#include "clustal/ClustalFormat.h"
#include "msf/MsfFormat.h"
#include "nexus/NexusFormat.h"
#include "phylip/PhylipFormat.h"
#include "stockholm/StockholmSource.h"

namespace Zent {

namespace {

// The library format's own source, as the converter's descriptors make it: another source of
// the same format id (PhyML's NEXUS) has a writer of its own.
template <class Format> bool isSourceOf(const Vorn::ModelSource& source) {
    return dynamic_cast<const FormatSource<Format>*>(&source) != nullptr;
}

bool wrapsStockholm(const Vorn::ModelSource& source) {
    // The cast gives null for a source of another type, and the test then ends before wrapped is
    // read.
    const auto* stockholm = dynamic_cast<const Stockholm::ConverterSource*>(&source);
    return stockholm && stockholm->wrapped;
}

// The save of a format whose writer takes nothing beside the rows.
template <class Format>
bool saveRowsAs(const char* path, Vorn::AlignModel& model, cmn::OpContext* context,
                const RowSource& rows) {
    return SourceBody<Format>::saveWith(path, model, context,
                                        [&rows](typename Format::Writer& writer) {
                                            // The writer gets the address, not a copy, so the rows
                                            // must stay alive and unchanged until the save
                                            // returns.
                                            writer.writeRowsOf(&rows);
                                            AllowConverterThreads()(writer);
                                        });
}

} // namespace

bool writesGivenRows(const Vorn::ModelSource& source) {
    return isSourceOf<Phylip::Format>(source) || isSourceOf<Nexus::Format>(source) ||
           isSourceOf<Msf::Format>(source) || isSourceOf<Clustal::Format>(source) ||
           isSourceOf<Stockholm::Format>(source);
}

// Asking writesGivenRows first tells a source that is not taken from a save that failed, as both
// return false here. The sets may be null and are passed on for NEXUS only.
bool saveWithRows(const Vorn::ModelSource& source, const char* path, Vorn::AlignModel& model,
                  cmn::OpContext* context, const RowSource& rows, const CharacterSets* sets) {
    // NEXUS has a callback of its own because its writer takes the sets besides the rows.
    if (isSourceOf<Nexus::Format>(source))
        return SourceBody<Nexus::Format>::saveWith(path, model, context,
                                                   [&rows, sets](Nexus::NexusWriter& writer) {
                                                       writer.writeRowsOf(&rows);
                                                       writer.writeSets(sets);
                                                       AllowConverterThreads()(writer);
                                                   });
    if (isSourceOf<Phylip::Format>(source))
        return saveRowsAs<Phylip::Format>(path, model, context, rows);
    if (isSourceOf<Msf::Format>(source))
        return saveRowsAs<Msf::Format>(path, model, context, rows);
    if (isSourceOf<Clustal::Format>(source))
        return saveRowsAs<Clustal::Format>(path, model, context, rows);
    // Asked before the plain Stockholm test: a source that passes both would otherwise be written
    // with the unwrapped format.
    if (wrapsStockholm(source))
        return saveRowsAs<Stockholm::WrappedFormat>(path, model, context, rows);
    if (isSourceOf<Stockholm::Format>(source))
        return saveRowsAs<Stockholm::Format>(path, model, context, rows);
    // No format matched: nothing was written and context holds no message.
    return false;
}

} // namespace Zent
