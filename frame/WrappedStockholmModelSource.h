#ifndef ZENT_FRAME_WRAPPEDSTOCKHOLMMODELSOURCE_H
#define ZENT_FRAME_WRAPPEDSTOCKHOLMMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

// Stockholm written in blocks of 60 columns; it claims no path, and reads as the one-block source
// does.
class ZENT_API WrappedStockholmModelSource : public Vorn::ModelSource {
public:
    static const char* const STOCKHOLM_WRAPPED_ALN_Format;

    WrappedStockholmModelSource();
    WrappedStockholmModelSource(const WrappedStockholmModelSource& other);
    WrappedStockholmModelSource& operator=(const WrappedStockholmModelSource& other);
    ~WrappedStockholmModelSource() override;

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
