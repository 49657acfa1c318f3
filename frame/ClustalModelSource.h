#ifndef ZENT_FRAME_CLUSTALMODELSOURCE_H
#define ZENT_FRAME_CLUSTALMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

// Clustal Alignment File Format: "aln", "clw" and "clustal" files, or a Clustal header line, read
// and written.
class ZENT_API ClustalModelSource : public Vorn::ModelSource {
public:
    static const char* const CLUSTAL_ALN_Format;

    ClustalModelSource();
    ClustalModelSource(const ClustalModelSource& other);
    ClustalModelSource& operator=(const ClustalModelSource& other);
    ~ClustalModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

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
