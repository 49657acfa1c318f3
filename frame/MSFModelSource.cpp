/*
 * Claims paths by extension and moves an alignment between an MSF file and a model. Both
 * directions build a reader or writer that lives for one call and hand it to the model through
 * runVisitor(), which answers true unless the visitor ended up failed.
 */
#include "frame/MSFModelSource.h"

#include "frame/SourceTests.h"
#include "frame/Visit.h"
#include "msf/MSFReader.h"
#include "msf/MSFWriter.h"

namespace Zent {

const char* const MSFModelSource::MSF_ALN_Format = "MSF";

MSFModelSource::MSFModelSource() = default;
// The class has no data members, so the base is default-constructed and other is left unnamed.
MSFModelSource::MSFModelSource(const MSFModelSource&) : Vorn::ModelSource() {}
MSFModelSource& MSFModelSource::operator=(const MSFModelSource&) {
    return *this;
}
MSFModelSource::~MSFModelSource() = default;

// Goes by the name alone: "a.MSF" matches because case is ignored, and the file need not exist.
bool MSFModelSource::handles(const char* path) const {
    return matchesExtension(path, "msf");
}

const char* MSFModelSource::getName() const {
    return "MSFModelSource";
}

const char* MSFModelSource::getType(const char* path) const {
    return handles(path) ? Vorn::AlignModel::className : "";
}

Vorn::FormatList MSFModelSource::getSupportedFormats() const {
    return Vorn::FormatList{{MSF_ALN_Format, "MSF Alignment File Format"}};
}

bool MSFModelSource::retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                              const char* pattern) {
    // The pattern reaches the reader as given, even when null; only the path is replaced by an
    // empty string.
    MSFReader reader(orEmpty(path), context, pattern);
    return runVisitor(reader, model);
}

bool MSFModelSource::save(const char* path, Vorn::Model& model, cmn::OpContext* context) {
    MSFWriter writer(orEmpty(path), context);
    return runVisitor(writer, model);
}

bool MSFModelSource::save(Vorn::Model& model, cmn::OpContext* context) {
    return save(model.location.c_str(), model, context);
}

} // namespace Zent
