/*
 * Declares a source that tells whether a path is its own, names the model type for it, and loads
 * or stores that model. The queries are const and leave the source unchanged. The overloads
 * brought in by the using declarations would otherwise be hidden by the ones declared here.
 */
#ifndef ZENT_FRAME_NEXUSMODELSOURCE_H
#define ZENT_FRAME_NEXUSMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

// NEXUS Alignment File Format: "nex" files, read and written.
class ZENT_API NexusModelSource : public Vorn::ModelSource {
public:
    static const char* const NEX_ALN_Format;

    NexusModelSource();
    NexusModelSource(const NexusModelSource& other);
    NexusModelSource& operator=(const NexusModelSource& other);
    ~NexusModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    // May read from disk when the extension does not match, so the answer can depend on the file's
    // content and not just on its name.
    bool handles(const char* path) const override;
    const char* getName() const override;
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
