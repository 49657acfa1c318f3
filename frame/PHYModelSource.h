#ifndef ZENT_FRAME_PHYMODELSOURCE_H
#define ZENT_FRAME_PHYMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

/// Strict PHYLIP files (`.phy`), with an optional tree ahead of the data, read and written.
///
/// Every member keeps the library's contract (see @ref contract): no exception leaves it, a
/// failure is false and a message chain, a failed read leaves the model as it was and a failed
/// save the target. Thread safety: separate sources and separate models may be used in
/// separate threads at once (see @ref threads).
class ZENT_API PHYModelSource : public Vorn::ModelSource {
public:
    /// The format's id, "PHY", as getSupportedFormats() gives it.
    static const char* const PHY_ALN_Format;

    /// A source holds no state: construction opens nothing. Never throws.
    PHYModelSource();
    /// Copies nothing: every source of a format is alike. Never throws.
    PHYModelSource(const PHYModelSource& other);
    /// Copies nothing. Never throws.
    PHYModelSource& operator=(const PHYModelSource& other);
    /// Never throws.
    ~PHYModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    /// Whether @p path is a PHYLIP file: its extension is ".phy" (any case). Never throws; a null
    /// or unreadable path, or one that cannot be told, is false. Reports nothing.
    bool handles(const char* path) const override;
    /// The class name "PHYModelSource". Never throws.
    const char* getName() const override;
    /// The model type a read of @p path yields: `Vorn::AlignModel::className` when handles()
    /// is true, else "". Never throws.
    const char* getType(const char* path) const override;
    /// One entry: {"PHY", "PHYLIP Alignment File Format"}. Never throws (an empty list when memory
    /// runs out).
    Vorn::FormatList getSupportedFormats() const override;
    /// Reads the PHYLIP file at @p path into @p model (a `Vorn::AlignModel`; sequential or
    /// interleaved, with an optional tree ahead of the header); @p pattern is not used. True when
    /// it read; false with a message chain in @p context (when not null) otherwise, the model then
    /// as it was. The chain says what was wrong ("Corrupt or invalid PHYLIP file: ..."), the last
    /// message "Failed to open URL: " or "Failed to read PHYLIP data for URL: " and the path. Never
    /// throws.
    bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                  const char* pattern) override;
    /// Writes the alignment of @p model (a `Vorn::AlignModel`) to @p path as PHYLIP (strict
    /// 10-character names, kept unique within the field, one sequence a line; a tree it can carry
    /// ahead of the header). True when the whole file reached the disk. An empty alignment is no
    /// failure: the header alone is written. False with a chain in @p context otherwise, the file
    /// at @p path as it was: "Failed to get alignment data" (the host cannot lay out its rows),
    /// "Failed to open URL: " + path, "Failed to write URL: " + path (a write, the close or the
    /// rename failed). Never throws.
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override;
    /// save(model.location, model, context): writes to the model's own location.
    bool save(Vorn::Model& model, cmn::OpContext* context);
};

} // namespace Zent

#endif
