#ifndef VORN_MODEL_MODELSOURCE_H
#define VORN_MODEL_MODELSOURCE_H

#include "VornCommon/Export.h"
#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vorn {

using FormatList = std::vector<std::pair<std::string, std::string>>;

// What a format plug-in offers the host: which paths it reads, into which model type, and
// how it fills or writes a model.
class VORN_API ModelSource {
public:
    virtual ~ModelSource() {}

    virtual bool handles(const char* path) const = 0;
    virtual const char* getName() const = 0;
    virtual const char* getType(const char* path) const = 0;
    virtual FormatList getSupportedFormats() const;
    virtual bool supports(const char* format) const;
    // Host forms: check the format against getSupportedFormats(), then call the plug-in's own.
    virtual bool retrieve(const char* path, Model& model, const char* format,
                          cmn::OpContext* context, const char* pattern);
    virtual bool retrieve(const char* path, Model& model, cmn::OpContext* context,
                          const char* pattern) = 0;
    virtual bool save(const char* path, Model& model, const char* format, cmn::OpContext* context);
    virtual bool save(const char* path, Model& model, cmn::OpContext* context) = 0;
    virtual boost::shared_ptr<void> defaultHandle(std::uintptr_t, std::uintptr_t) {
        return boost::shared_ptr<void>();
    }
};

} // namespace Vorn

#endif
