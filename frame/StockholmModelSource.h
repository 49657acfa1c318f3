#ifndef ZENT_FRAME_STOCKHOLMMODELSOURCE_H
#define ZENT_FRAME_STOCKHOLMMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

// Stockholm Alignment File Format: "sto", "stk" and "sth" files, or a "# STOCKHOLM" header line;
// the first alignment read, written in one block.
class ZENT_API StockholmModelSource : public Vorn::ModelSource {
public:
    static const char* const STOCKHOLM_ALN_Format;

    StockholmModelSource();
    StockholmModelSource(const StockholmModelSource& other);
    StockholmModelSource& operator=(const StockholmModelSource& other);
    ~StockholmModelSource() override;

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
