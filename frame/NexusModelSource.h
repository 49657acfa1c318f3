#ifndef ZENT_FRAME_NEXUSMODELSOURCE_H
#define ZENT_FRAME_NEXUSMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

/// NEXUS files (`.nex`): DATA or CHARACTERS, TAXA and TREES blocks, read and written.
///
/// Every member keeps the library's contract (see @ref contract): no exception leaves it, a
/// failure is false and a message chain, a failed read leaves the model as it was and a failed
/// save the target. Thread safety: separate sources and separate models may be used in
/// separate threads at once (see @ref threads).
class ZENT_API NexusModelSource : public Vorn::ModelSource {
public:
    /// The format's id, "NEX", as getSupportedFormats() gives it.
    static const char* const NEX_ALN_Format;

    /// A source holds no state: construction opens nothing. Never throws.
    NexusModelSource();
    /// Copies nothing: every source of a format is alike. Never throws.
    NexusModelSource(const NexusModelSource& other);
    /// Copies nothing. Never throws.
    NexusModelSource& operator=(const NexusModelSource& other);
    /// Never throws.
    ~NexusModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    /// Whether @p path is a NEXUS file: its extension is ".nex" (any case) or, failing that, the
    /// file's first word is "#NEXUS" (any case). Never throws; a null or unreadable path, or one
    /// that cannot be told, is false. Reports nothing.
    bool handles(const char* path) const override;
    /// The class name "NexusModelSource". Never throws.
    const char* getName() const override;
    /// The model type a read of @p path yields: `Vorn::AlignModel::className` when handles()
    /// is true, else "". Never throws.
    const char* getType(const char* path) const override;
    /// One entry: {"NEX", "NEXUS Alignment File Format"}. Never throws (an empty list when memory
    /// runs out).
    Vorn::FormatList getSupportedFormats() const override;
    /// Reads the NEXUS file at @p path into @p model (a `Vorn::AlignModel`; its DATA or CHARACTERS
    /// block, TAXA and TREES blocks); @p pattern is not used. True when it read; false with a
    /// message chain in @p context (when not null) otherwise, the model then as it was. The chain
    /// names the block and the command that failed, the last message "Incorrect file header for
    /// URL: " or "Failed to read data for URL: " and the path (see README.md for the whole list).
    /// Never throws.
    bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                  const char* pattern) override;
    /// Writes the alignment of @p model (a `Vorn::AlignModel`) to @p path as NEXUS (TAXA, DATA and,
    /// when the alignment has a tree, TREES blocks). True when the whole file reached the disk. An
    /// empty alignment is no failure: no file is written and an existing one is left alone. False
    /// with a chain in @p context otherwise, the file at @p path as it was: "Failed to get
    /// alignment data" (the host cannot lay out its rows), "Failed to open URL: " + path,
    /// "Failed to write URL: " + path (a write, the close or the rename failed), "Incorrect
    /// sequence type for alignment" (a sequence of no known kind, no file touched). Never throws.
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override;
    /// save(model.location, model, context): writes to the model's own location.
    bool save(Vorn::Model& model, cmn::OpContext* context);
};

} // namespace Zent

#endif
