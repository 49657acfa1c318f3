/*
 * Runs NEXUS reads and saves with one addition, a callback that gives the reader or writer the
 * caller's sets. The source argument only decides whether the call is accepted; the work goes
 * through SourceBody.
 */
#include "frame/CharacterSetsPath.h"

#include "common/SourceBody.h"

#include "nexus/NexusFormat.h"

namespace Zent {

namespace {

using Body = SourceBody<Nexus::Format>;

} // namespace

// Only the first listed format counts, and an empty list is a no.
bool carriesCharacterSets(const Vorn::ModelSource& source) {
    const Vorn::FormatList formats = source.getSupportedFormats();
    return !formats.empty() && formats.front().first == Nexus::Format::info.id;
}

bool retrieveWithSets(const Vorn::ModelSource& source, const char* path, Vorn::AlignModel& model,
                      cmn::OpContext* context, const char* pattern, CharacterSets& sets) {
    // Refused without a message, so context alone does not explain this false.
    if (!carriesCharacterSets(source))
        return false;
    return Body::retrieveWith(path, model, context, pattern,
                              [&sets](Nexus::NexusReader& reader) { reader.keepSetsIn(&sets); });
}

bool saveWithSets(const Vorn::ModelSource& source, const char* path, Vorn::AlignModel& model,
                  cmn::OpContext* context, const CharacterSets& sets) {
    if (!carriesCharacterSets(source))
        return false;
    return Body::saveWith(path, model, context,
                          [&sets](Nexus::NexusWriter& writer) { writer.writeSets(&sets); });
}

} // namespace Zent
