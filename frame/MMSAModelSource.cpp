/*
 * Presents the MSA reader to the host as a model source that only reads. The host asks handles or
 * getType whether a path is taken; retrieve then builds a reader for the path and runs it on the
 * model through runVisitor. The class adds no data of its own, so no call prepares for another.
 */
#include "frame/MMSAModelSource.h"

#include "frame/SourceTests.h"
#include "frame/Visit.h"
#include "msa/MMSAReader.h"

namespace Zent {

const char* const MMSAModelSource::MSA_ALN_Format = "MSA";

MMSAModelSource::MMSAModelSource() = default;
// The base is default constructed, not copied, so nothing passes from the other object.
MMSAModelSource::MMSAModelSource(const MMSAModelSource&) : Vorn::ModelSource() {}
MMSAModelSource& MMSAModelSource::operator=(const MMSAModelSource&) {
    return *this;
}
MMSAModelSource::~MMSAModelSource() = default;

bool MMSAModelSource::handles(const char* path) const {
    // The content test runs only when the extension does not match.
    return matchesExtension(path, "msa") || isMsaFile(path);
}

const char* MMSAModelSource::getName() const {
    return "MMSAModelSource";
}

const char* MMSAModelSource::getType(const char* path) const {
    return handles(path) ? Vorn::AlignModel::className : "";
}

Vorn::FormatList MMSAModelSource::getSupportedFormats() const {
    return Vorn::FormatList{{MSA_ALN_Format, "MSA Alignment File Format"}};
}

bool MMSAModelSource::retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                               const char*) {
    // The reader lives for this one call, and the unnamed last argument plays no part.
    Msa::MMSAReader reader(orEmpty(path), context);
    return runVisitor(reader, model);
}

// The native format is read only.
bool MMSAModelSource::save(const char*, Vorn::Model&, cmn::OpContext*) {
    // Fails without touching the model or sending a message to the context.
    return false;
}

bool MMSAModelSource::save(Vorn::Model&, cmn::OpContext*) {
    return false;
}

} // namespace Zent
