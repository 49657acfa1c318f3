/*
 * Matches paths by extension and passes alignments between PHYLIP files and a model. Loading and
 * storing have the same shape: build a visitor on the path, let the model accept it, and return
 * whether it finished without its failed flag set.
 */
#include "frame/PHYModelSource.h"

#include "frame/SourceTests.h"
#include "frame/Visit.h"
#include "phylip/PHYReader.h"
#include "phylip/PHYWriter.h"

namespace Zent {

const char* const PHYModelSource::PHY_ALN_Format = "PHY";

PHYModelSource::PHYModelSource() = default;
PHYModelSource::PHYModelSource(const PHYModelSource&) : Vorn::ModelSource() {}
PHYModelSource& PHYModelSource::operator=(const PHYModelSource&) {
    return *this;
}
PHYModelSource::~PHYModelSource() = default;

// No content test follows, so a PHYLIP file named "tree.txt" is not claimed, while "tree.PHY" is.
bool PHYModelSource::handles(const char* path) const {
    return matchesExtension(path, "phy");
}

const char* PHYModelSource::getName() const {
    return "PHYModelSource";
}

const char* PHYModelSource::getType(const char* path) const {
    return handles(path) ? Vorn::AlignModel::className : "";
}

Vorn::FormatList PHYModelSource::getSupportedFormats() const {
    return Vorn::FormatList{{PHY_ALN_Format, "PHYLIP Alignment File Format"}};
}

// The pattern is ignored: the reader is built from the path and context alone.
bool PHYModelSource::retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                              const char*) {
    PHYReader reader(orEmpty(path), context);
    return runVisitor(reader, model);
}

bool PHYModelSource::save(const char* path, Vorn::Model& model, cmn::OpContext* context) {
    PHYWriter writer(orEmpty(path), context);
    return runVisitor(writer, model);
}

bool PHYModelSource::save(Vorn::Model& model, cmn::OpContext* context) {
    // The pointer belongs to model.location, so it stays valid only while that string is not
    // changed during the save.
    return save(model.location.c_str(), model, context);
}

} // namespace Zent
