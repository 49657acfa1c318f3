/*
 * Gates the calls that take a format name: an unlisted name yields false, and a listed one leads
 * to the overload without it, which is not told the name.
 */
#include "VornModel/ModelSource.h"

#include <cstring>

namespace Vorn {

FormatList ModelSource::getSupportedFormats() const {
    return FormatList();
}

bool ModelSource::supports(const char* format) const {
    // Null counts as unsupported, so retrieve and save return false for it.
    if (!format)
        return false;
    for (const auto& entry : getSupportedFormats())
        if (entry.first == format)
            return true;
    return false;
}

bool ModelSource::retrieve(const char* path, Model& model, const char* format,
                           cmn::OpContext* context, const char* pattern) {
    return supports(format) && retrieve(path, model, context, pattern);
}

bool ModelSource::save(const char* path, Model& model, const char* format,
                       cmn::OpContext* context) {
    return supports(format) && save(path, model, context);
}

} // namespace Vorn
