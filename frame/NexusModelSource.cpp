/*
 * Recognises NEXUS files by extension or content and moves alignments between them and a model. A
 * reader or writer is made for each call and run through the model's accept(); its failed flag
 * decides the result.
 */
#include "frame/NexusModelSource.h"

#include "frame/SourceTests.h"
#include "frame/Visit.h"
#include "nexus/NexusReader.h"
#include "nexus/NexusWriter.h"

namespace Zent {

const char* const NexusModelSource::NEX_ALN_Format = "NEX";

NexusModelSource::NexusModelSource() = default;
NexusModelSource::NexusModelSource(const NexusModelSource&) : Vorn::ModelSource() {}
NexusModelSource& NexusModelSource::operator=(const NexusModelSource&) {
    return *this;
}
NexusModelSource::~NexusModelSource() = default;

bool NexusModelSource::handles(const char* path) const {
    // The order saves work: the file is opened only when the extension is not "nex". A path such
    // as "data.txt" is still claimed if its first word is "#NEXUS".
    return matchesExtension(path, "nex") || isNexusFile(path);
}

const char* NexusModelSource::getName() const {
    return "NexusModelSource";
}

const char* NexusModelSource::getType(const char* path) const {
    // Asking for the type runs handles() again, so it may open the file as well.
    return handles(path) ? Vorn::AlignModel::className : "";
}

Vorn::FormatList NexusModelSource::getSupportedFormats() const {
    return Vorn::FormatList{{NEX_ALN_Format, "NEXUS Alignment File Format"}};
}

// The pattern is left unnamed because this reader is not given one, so it has no effect on what is
// read.
bool NexusModelSource::retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                                const char*) {
    Nexus::NexusReader reader(orEmpty(path), context);
    return runVisitor(reader, model);
}

bool NexusModelSource::save(const char* path, Vorn::Model& model, cmn::OpContext* context) {
    Nexus::NexusWriter writer(orEmpty(path), context);
    return runVisitor(writer, model);
}

// Goes through the virtual three-argument save(), so an empty location ends up as an empty path,
// just as a null path does.
bool NexusModelSource::save(Vorn::Model& model, cmn::OpContext* context) {
    return save(model.location.c_str(), model, context);
}

} // namespace Zent
