#ifndef ZENT_FRAME_MMSAMODELSOURCE_H
#define ZENT_FRAME_MMSAMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

/// The host's native tagged binary alignment file (`.msa`), read only.
///
/// Every member keeps the library's contract (see @ref contract): no exception leaves it, a
/// failure is false and a message chain, a failed read leaves the model as it was and a failed
/// save the target. Thread safety: separate sources and separate models may be used in
/// separate threads at once (see @ref threads).
class ZENT_API MMSAModelSource : public Vorn::ModelSource {
public:
    /// The format's id, "MSA", as getSupportedFormats() gives it.
    static const char* const MSA_ALN_Format;

    /// A source holds no state: construction opens nothing. Never throws.
    MMSAModelSource();
    /// Copies nothing: every source of a format is alike. Never throws.
    MMSAModelSource(const MMSAModelSource& other);
    /// Copies nothing. Never throws.
    MMSAModelSource& operator=(const MMSAModelSource& other);
    /// Never throws.
    ~MMSAModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    /// Whether @p path is a native alignment file: its extension is ".msa" (any case) or, failing
    /// that, the file's first four bytes are "MMSA". Never throws; a null or unreadable path, or
    /// one that cannot be told, is false. Reports nothing.
    bool handles(const char* path) const override;
    /// The class name "MMSAModelSource". Never throws.
    const char* getName() const override;
    /// The model type a read of @p path yields: `Vorn::AlignModel::className` when handles()
    /// is true, else "". Never throws.
    const char* getType(const char* path) const override;
    /// One entry: {"MSA", "MSA Alignment File Format"}. Never throws (an empty list when memory
    /// runs out).
    Vorn::FormatList getSupportedFormats() const override;
    /// Reads the native file at @p path into @p model (a `Vorn::AlignModel`; other models are left
    /// alone); @p pattern is not used. True when it read; false with a message chain in @p context
    /// (when not null) otherwise, the model then as it was. Its outer messages: "Failed to open
    /// URL: ", "Incorrect file header for URL: ", "Failed to make file map for URL: " or "Failed to
    /// read clustal data for URL: ", each followed by the path, under the record layer's own
    /// ("Corrupted file (...)"). Never throws.
    bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                  const char* pattern) override;
    /// The format is read only: false at once, no message, no file touched. Never throws.
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override;
    /// The format is read only: false at once, as save(path, model, context).
    bool save(Vorn::Model& model, cmn::OpContext* context);
};

} // namespace Zent

#endif
