#ifndef ZENT_FRAME_CLUSTALMODELSOURCE_H
#define ZENT_FRAME_CLUSTALMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

/// Clustal alignments (`.aln`, `.clw`, `.clustal`), as the aligners write them; read and written.
///
/// Every member keeps the library's contract (see @ref contract): no exception leaves it, a
/// failure is false and a message chain, a failed read leaves the model as it was and a failed
/// save the target. Thread safety: separate sources and separate models may be used in
/// separate threads at once (see @ref threads).
class ZENT_API ClustalModelSource : public Vorn::ModelSource {
public:
    /// The format's id, "CLUSTAL", as getSupportedFormats() gives it.
    static const char* const CLUSTAL_ALN_Format;

    /// A source holds no state: construction opens nothing. Never throws.
    ClustalModelSource();
    /// Copies nothing: every source of a format is alike. Never throws.
    ClustalModelSource(const ClustalModelSource& other);
    /// Copies nothing. Never throws.
    ClustalModelSource& operator=(const ClustalModelSource& other);
    /// Never throws.
    ~ClustalModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    /// Whether @p path is a Clustal file: its extension is ".aln", ".clw" or ".clustal" (any
    /// case) or, failing that, the file's first line that is not blank begins with "CLUSTAL",
    /// names another aligner and its version in parentheses ("MUSCLE (3.8)"), or says "multiple
    /// sequence alignment". Never throws; a null or unreadable path, or one that cannot be
    /// told, is false. Reports nothing.
    bool handles(const char* path) const override;
    /// The class name "ClustalModelSource". Never throws.
    const char* getName() const override;
    /// The model type a read of @p path yields: `Vorn::AlignModel::className` when handles()
    /// is true, else "". Never throws.
    const char* getType(const char* path) const override;
    /// One entry: {"CLUSTAL", "Clustal Alignment File Format"}. Never throws (an empty list when
    /// memory runs out).
    Vorn::FormatList getSupportedFormats() const override;
    /// Reads the Clustal file at @p path into @p model (a `Vorn::AlignModel`): the header, then
    /// blocks of "name residues [count]" lines ended by a conservation or blank line; names of
    /// any length kept whole, the gaps '.' and '~' read as '-'; @p pattern is not used. True
    /// when it read; false with a
    /// message chain in @p context (when not null) otherwise, the model then as it was: the
    /// line where the read stopped ("Line 12"), what was wrong there (a name of a later block
    /// only, a name missing from a block or twice in one, rows of one block of different
    /// lengths, a byte that is no residue, an invalid line), and "Failed to read Clustal data
    /// for URL: " and the path; a file without the header: "Line N", then "Incorrect file
    /// header for URL: " and the path. Never throws.
    bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                  const char* pattern) override;
    /// Writes the alignment of @p model (a `Vorn::AlignModel`) to @p path as Clustal: the header
    /// "CLUSTAL multiple sequence alignment", blocks of 60 columns, names padded to one width
    /// (blanks as '_', cut to 128 characters, kept unique), each block's conservation line. True
    /// when the whole file reached the disk. An empty alignment is no failure: no file is
    /// written and an existing one is left alone. False with a chain in @p context otherwise,
    /// the file at @p path as it was: "Failed to get alignment data", "Failed to open URL: " +
    /// path, "Failed to write URL: " + path. Never throws.
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override;
    /// save(model.location, model, context): writes to the model's own location.
    bool save(Vorn::Model& model, cmn::OpContext* context);
};

} // namespace Zent

#endif
