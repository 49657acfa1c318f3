#ifndef ZENT_FRAME_MSFMODELSOURCE_H
#define ZENT_FRAME_MSFMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

/// GCG MSF multiple sequence files (`.msf`), read through the host's sequence archive and written.
///
/// Every member keeps the library's contract (see @ref contract): no exception leaves it, a
/// failure is false and a message chain, a failed read leaves the model as it was and a failed
/// save the target. Thread safety: separate sources and separate models may be used in
/// separate threads at once (see @ref threads).
class ZENT_API MSFModelSource : public Vorn::ModelSource {
public:
    /// The format's id, "MSF", as getSupportedFormats() gives it.
    static const char* const MSF_ALN_Format;

    /// A source holds no state: construction opens nothing. Never throws.
    MSFModelSource();
    /// Copies nothing: every source of a format is alike. Never throws.
    MSFModelSource(const MSFModelSource& other);
    /// Copies nothing. Never throws.
    MSFModelSource& operator=(const MSFModelSource& other);
    /// Never throws.
    ~MSFModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    /// Whether @p path is an MSF file: its extension is ".msf" (any case). Never throws; a null or
    /// unreadable path, or one that cannot be told, is false. Reports nothing.
    bool handles(const char* path) const override;
    /// The class name "MSFModelSource". Never throws.
    const char* getName() const override;
    /// The model type a read of @p path yields: `Vorn::AlignModel::className` when handles()
    /// is true, else "". Never throws.
    const char* getType(const char* path) const override;
    /// One entry: {"MSF", "MSF Alignment File Format"}. Never throws (an empty list when memory
    /// runs out).
    Vorn::FormatList getSupportedFormats() const override;
    /// Reads the MSF file at @p path into @p model (a `Vorn::AlignModel` or a `Vorn::SeqModel`; the
    /// sequences are appended to what the model holds); @p pattern selects sequences by name (a
    /// glob: `*`, `?`, `[...]`); null selects all. True when it read; false with a message chain in
    /// @p context (when not null) otherwise, the model then as it was. The sequence archive parses
    /// and checks the file: its message names the file and the sequence or line ("PATH: sequence
    /// \"x\" (line 6): Check: 485 in the header, the residues give 455"), followed by "Failed to
    /// read data for URL: " and the path. Never throws.
    bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                  const char* pattern) override;
    /// Writes the alignment of @p model (a `Vorn::AlignModel`) to @p path as MSF (names written as
    /// its readers read them, cut to 128 characters and kept unique). True when the whole file
    /// reached the disk. An empty alignment is no failure: no file is written and an existing one
    /// is left alone. False with a chain in @p context otherwise, the file at @p path as it was:
    /// "Failed to get alignment data" (the host cannot lay out its rows), "Failed to open URL: " +
    /// path, "Failed to write URL: " + path (a write, the close or the rename failed). Never
    /// throws.
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override;
    /// save(model.location, model, context): writes to the model's own location.
    bool save(Vorn::Model& model, cmn::OpContext* context);
};

} // namespace Zent

#endif
