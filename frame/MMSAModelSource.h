/*
 * Declares the model source through which the host reads MSA alignment files. It answers questions
 * about a path and fills a model from it, while both forms of save fail. The using declarations
 * keep the base's other overloads of retrieve and save callable, which the ones declared here
 * would otherwise hide.
 */
#ifndef ZENT_FRAME_MMSAMODELSOURCE_H
#define ZENT_FRAME_MMSAMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

// MSA Alignment File Format: "msa" files, read only.
class ZENT_API MMSAModelSource : public Vorn::ModelSource {
public:
    static const char* const MSA_ALN_Format;

    MMSAModelSource();
    MMSAModelSource(const MMSAModelSource& other);
    MMSAModelSource& operator=(const MMSAModelSource& other);
    ~MMSAModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    bool handles(const char* path) const override;
    const char* getName() const override;
    // The class name of the model that retrieve fills, or an empty string for a path that handles
    // turns down.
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
