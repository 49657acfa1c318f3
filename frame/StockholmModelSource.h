#ifndef ZENT_FRAME_STOCKHOLMMODELSOURCE_H
#define ZENT_FRAME_STOCKHOLMMODELSOURCE_H

#include "frame/Export.h"

#include "VornModel/ModelSource.h"

namespace Zent {

/// Stockholm alignments (`.sto`, `.stk`, `.sth`), as HMMER, Infernal, Pfam and Rfam write them; the
/// first alignment of a file read, written in one block.
///
/// Every member keeps the library's contract (see @ref contract): no exception leaves it, a
/// failure is false and a message chain, a failed read leaves the model as it was and a failed
/// save the target. Thread safety: separate sources and separate models may be used in
/// separate threads at once (see @ref threads).
class ZENT_API StockholmModelSource : public Vorn::ModelSource {
public:
    /// The format's id, "STOCKHOLM", as getSupportedFormats() gives it.
    static const char* const STOCKHOLM_ALN_Format;

    /// A source holds no state: construction opens nothing. Never throws.
    StockholmModelSource();
    /// Copies nothing: every source of a format is alike. Never throws.
    StockholmModelSource(const StockholmModelSource& other);
    /// Copies nothing. Never throws.
    StockholmModelSource& operator=(const StockholmModelSource& other);
    /// Never throws.
    ~StockholmModelSource() override;

    using Vorn::ModelSource::retrieve;
    using Vorn::ModelSource::save;

    /// Whether @p path is a Stockholm file: its extension is ".sto", ".stk" or ".sth" (any
    /// case) or, failing that, the file's first line that is not blank begins with
    /// "# STOCKHOLM". Never throws; a null or unreadable path, or one that cannot be told, is
    /// false. Reports nothing.
    bool handles(const char* path) const override;
    /// The class name "StockholmModelSource". Never throws.
    const char* getName() const override;
    /// The model type a read of @p path yields: `Vorn::AlignModel::className` when handles()
    /// is true, else "". Never throws.
    const char* getType(const char* path) const override;
    /// One entry: {"STOCKHOLM", "Stockholm Alignment File Format"}. Never throws (an empty list
    /// when memory runs out).
    Vorn::FormatList getSupportedFormats() const override;
    /// Reads the first alignment of the Stockholm file at @p path into @p model (a
    /// `Vorn::AlignModel`), up to its "//": its rows in one block or many, markup lines (#=GF,
    /// #=GS, #=GR, #=GC) read past and not kept, lower case kept, the gaps '.' and '~' read as
    /// '-'; @p pattern is not used. When the file holds further alignments the read succeeds
    /// and leaves one message in @p context, without failing it: "Read the first of N
    /// alignments, not the M after it, in URL: " and the path. True when it read; false with a
    /// message chain in @p context (when not null) otherwise, the model then as it was: the
    /// line where the read stopped ("Line 12"), what was wrong there (a name of a later block
    /// only, a name missing from a block or twice in one, rows of one block of different
    /// lengths, a byte that is no residue, an invalid line), and "Failed to read Stockholm data
    /// for URL: " and the path; a file without the header: "Line N", then "Incorrect file
    /// header for URL: " and the path. Never throws.
    bool retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                  const char* pattern) override;
    /// Writes the alignment of @p model (a `Vorn::AlignModel`) to @p path as Stockholm:
    /// "# STOCKHOLM 1.0", every column in one block behind names padded to one width (blanks
    /// as '_', a leading '#' or "//" as '_', kept unique), "//". True when the whole file
    /// reached the disk. An empty alignment is no failure: no file is written and an existing
    /// one is left alone. False with a chain in @p context otherwise, the file at @p path as it
    /// was: "Failed to get alignment data", "Failed to open URL: " + path, "Failed to write
    /// URL: " + path. Never throws.
    bool save(const char* path, Vorn::Model& model, cmn::OpContext* context) override;
    /// save(model.location, model, context): writes to the model's own location.
    bool save(Vorn::Model& model, cmn::OpContext* context);
};

} // namespace Zent

#endif
