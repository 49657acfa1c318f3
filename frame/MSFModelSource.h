/*
 * Declares a source without state of its own, called through the Vorn::ModelSource interface. A
 * caller asks about a path first, then fills a model with retrieve() or writes one with save().
 * The using declarations are needed because the overloads declared here would otherwise hide the
 * inherited ones of the same name, which take a format.
 */
#ifndef ZENT_FRAME_MSFMODELSOURCE_H
#define ZENT_FRAME_MSFMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

// MSF Alignment File Format: "msf" files, read and written.
class ZENT_API MSFModelSource : public Vorn::ModelSource {
public:
    static const char* const MSF_ALN_Format;

    MSFModelSource();
    MSFModelSource(const MSFModelSource& other);
    MSFModelSource& operator=(const MSFModelSource& other);
    ~MSFModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    bool handles(const char* path) const override;
    const char* getName() const override;
    // An empty string, not null, stands for a path that handles() turns down.
    const char* getType(const char* path) const override;
    Vorn::FormatList getSupportedFormats() const override;
    bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                  const char* pattern) override;
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override;
    // Writes to the model's own location.
    bool save(Vorn::Model& model, cmn::OpContext* context);
};

} // namespace Zent

#endif
