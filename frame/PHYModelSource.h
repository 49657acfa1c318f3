/*
 * Declares a source that holds nothing between calls, so one object can serve many paths in turn.
 * The three-argument save() is the override that callers reach through the base class, and the
 * two-argument form is an addition of this class that passes the model's location to it. The using
 * declarations keep the inherited overloads visible.
 */
#ifndef ZENT_FRAME_PHYMODELSOURCE_H
#define ZENT_FRAME_PHYMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

// PHYLIP Alignment File Format: "phy" files, read and written.
class ZENT_API PHYModelSource : public Vorn::ModelSource {
public:
    static const char* const PHY_ALN_Format;

    PHYModelSource();
    PHYModelSource(const PHYModelSource& other);
    PHYModelSource& operator=(const PHYModelSource& other);
    ~PHYModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    bool handles(const char* path) const override;
    const char* getName() const override;
    // Depends on handles(): the AlignModel class name for a claimed path, otherwise an empty
    // string.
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
