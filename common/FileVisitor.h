#ifndef ZENT_COMMON_FILEVISITOR_H
#define ZENT_COMMON_FILEVISITOR_H

#include "common/HostObjects.h"
#include "common/Report.h"
#include "common/RowSource.h"
#include "io/InputFile.h"
#include "io/OutputFile.h"

#include "VornCommon/OpContext.h"
#include "VornCommon/Visitor.h"

#include <string>

namespace Zent {

// What every reader and writer is made of: the path and context it borrows for one visit,
// the failed flag that retrieve() and save() turn into their result, and the failures that
// name the file. Models are the host model types it visits, Vorn::AlignModel first.
template <class... Models>
class FileVisitor : public Common::VisitorBase, public Common::Visitor<Models>... {
public:
    // A null path reads and writes as the empty path, which fails to open with the usual
    // message. Neither opens anything nor reports.
    FileVisitor(const char* path, cmn::OpContext* context)
        : path(path ? path : ""), context(context) {}

    // Sends the message to the context, when there is one, and marks the visit failed.
    void reportFailure(const std::string& message) {
        reportTo(context, message);
        failed = true;
    }

    const char* path;
    cmn::OpContext* context;
    bool failed = false;
    // The most threads the visit may run on, the caller's among them. One is what the library
    // promises a host: each of its calls runs on the caller's thread alone. The converter's
    // and the Python module's sources allow a few (converterThreads), among which a large read
    // or write may share its work.
    unsigned threadsAllowed = 1;

protected:
    // The message followed directly by the path: "... URL: " + path.
    void reportFileFailure(const char* message) { reportFailure(message + std::string(path)); }

    void reportOpenFailure() { reportFileFailure("Failed to open URL: "); }

    // Input without a size that went past its limit: said before the reader's own failure.
    void reportPastLimit(const InputFile& in) {
        reportFailure("Input longer than " + std::to_string(in.unsizedLimitBytes()) +
                      " bytes, the most read from a pipe or device");
    }

    // Opens the visited file, an InputFile or an OutputFile; a file that does not open is
    // reported and gives false.
    template <class File> bool openFile(File& file) {
        if (file.open(path))
            return true;
        reportOpenFailure();
        return false;
    }

    // What a writer writes from: the model's alignment and its dimension, and the host's
    // aligned rows when the rows are not given beside the model.
    struct RowsToWrite {
        boost::shared_ptr<Vorn::Alignment> alignment;
        Rows rows;
        unsigned dimension = 0;
        AlignedRows aligned{rows};

        RowsToWrite() = default;
        RowsToWrite(const RowsToWrite&) = delete;
        RowsToWrite& operator=(const RowsToWrite&) = delete;
    };

    // Whether a file is written for an alignment without rows or columns (PHYLIP's "0 0").
    enum class EmptyRows { Skipped, Written };

    // The opening of a writer's visit: the visit starts afresh and gives the rows to write,
    // those given beside the model when there are (given), else the host's aligned rows, held
    // in taken. Null when there is nothing to write, which is no failure, or when the model
    // holds no alignment, the host cannot align, or the given rows are not one per sequence,
    // which is reported.
    const RowSource* startWritingFrom(const Vorn::AlignModel& model, const RowSource* given,
                                      RowsToWrite& taken, EmptyRows empty = EmptyRows::Skipped) {
        failed = false;
        const bool some = given                         ? startWritingGiven(model, taken, *given)
                          : empty == EmptyRows::Written ? startWritingAny(model, taken)
                                                        : startWriting(model, taken);
        if (!some)
            return nullptr;
        const RowSource& rows = given ? *given : taken.aligned;
        // Given rows are told empty here, as the host's are when they are taken.
        if (empty == EmptyRows::Skipped && (rows.count() == 0 || rows.length() == 0))
            return nullptr;
        return &rows;
    }

    // Closes a written file; a byte that did not reach it is reported.
    void finishFile(OutputFile& out) {
        if (!out.finish())
            reportFileFailure("Failed to write URL: ");
    }

private:
    // The host's aligned rows; false when there is nothing to write, or when the host cannot
    // align, which is reported.
    bool startWriting(const Vorn::AlignModel& model, RowsToWrite& taken) {
        RowsTaken outcome = takeRowsToWrite(model, taken.alignment, taken.rows, taken.dimension);
        if (outcome == RowsTaken::AlignFailed)
            reportFailure("Failed to get alignment data");
        return outcome == RowsTaken::Some;
    }

    // The same even without rows: only a model without an alignment, or one the host cannot
    // align, gives false, and is reported.
    bool startWritingAny(const Vorn::AlignModel& model, RowsToWrite& taken) {
        taken.alignment = model.getAlignment();
        if (taken.alignment && takeAlignedRows(*taken.alignment, taken.rows, taken.dimension))
            return true;
        reportFailure("Failed to get alignment data");
        return false;
    }

    // Rows given beside the model: the model's alignment must hold one sequence per given
    // row, or it is reported. The host's aligned rows are not taken: nothing writes them, and
    // sequences that hold their residues would be copied whole for nothing.
    bool startWritingGiven(const Vorn::AlignModel& model, RowsToWrite& taken,
                           const RowSource& given) {
        taken.alignment = model.getAlignment();
        if (taken.alignment) {
            taken.alignment->sync();
            taken.dimension = taken.alignment->getDimension();
        }
        if (taken.alignment && given.count() == taken.dimension)
            return true;
        reportFailure("Failed to get alignment data");
        return false;
    }
};

} // namespace Zent

#endif
