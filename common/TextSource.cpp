/*
 * Implements a model source for text formats, leaving the parsing and the layout of rows to the
 * source's parse() and format(). retrieve() and save() each build a visitor on the stack, pass it
 * through the model's accept() and turn its failed flag into the result. The reader goes from file
 * to text to RowSet to host alignment, and sets the model's alignment only when every step
 * succeeded. The writer goes from the host's sequences straight to the output file. Failures are
 * reported innermost message first.
 */
#include "common/TextSource.h"

#include "common/TextInput.h"

#include "common/FileVisitor.h"
#include "common/Recogniser.h"
#include "io/OutputFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <utility>

namespace Alnconv {

namespace {

// The host stores a sequence's length as an unsigned count.
const std::string* overlongName(const RowSet& rows) {
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        if (rows.rows[i].size() > UINT_MAX)
            return &rows.names[i];
    return nullptr;
}

// The library's reader and writer skeleton, with the borrowed source.
class RowsVisitor : public Zent::FileVisitor<Vorn::AlignModel> {
public:
    RowsVisitor(const TextSource& source, const char* path, cmn::OpContext* context)
        : FileVisitor(path, context), source(source) {}

protected:
    // Borrowed, not owned: retrieve() and save() pass *this, which outlives the visitor they hold
    // on the stack.
    const TextSource& source;
};

class RowsReader : public RowsVisitor {
public:
    using RowsVisitor::RowsVisitor;

    // The model keeps its former alignment when read() fails, since setAlignment() is reached only
    // after a successful parse and length check.
    void visit(Vorn::AlignModel& model) override {
        failed = false;
        RowSet rows;
        if (read(rows))
            model.setAlignment(makeAlignment(rows));
    }

private:
    bool read(RowSet& rows) {
        std::string text;
        switch (readWholeFile(path, text)) {
        case FileRead::CannotOpen:
            reportOpenFailure();
            return false;
        case FileRead::CannotRead:
            reportFileFailure("Failed to read URL: ");
            return false;
        case FileRead::TooLong:
            // The reading stopped at the first byte past the limit.
            reportFailure(Zent::bytePosition(unsizedTextLimit));
            reportFailure("Input longer than " + std::to_string(unsizedTextLimit) +
                          " bytes, the most read from a pipe or device");
            reportFailure(dataFailure());
            return false;
        case FileRead::Done:
            break;
        }
        std::string problem;
        std::size_t line = 0;
        // parse() fills rows on success, or problem and line on failure. The chain then runs from
        // the position through the problem to the format and path.
        if (!source.parse(text, rows, problem, line)) {
            // An empty text stops where its first line would be.
            reportFailure(Zent::linePosition(std::max<std::size_t>(line, 1)));
            reportFailure(problem);
            reportFailure(dataFailure());
            return false;
        }
        // Must come before makeAlignment(), which casts each length to unsigned: a row of UINT_MAX
        // + 1 residues would be passed on as length 0.
        if (!checkLengths(rows, problem)) {
            reportFailure(problem);
            reportFailure(dataFailure());
            return false;
        }
        return true;
    }

    std::string dataFailure() const {
        return "Failed to read " + std::string(source.textFormat().dataName) +
               " data for URL: " + path;
    }

    static bool checkLengths(const RowSet& rows, std::string& problem) {
        if (const std::string* name = overlongName(rows)) {
            problem = "Sequence too long: " + *name;
            return false;
        }
        return true;
    }
};

class RowsWriter : public RowsVisitor {
public:
    using RowsVisitor::RowsVisitor;

    // The rows are written from the host's own storage, not from an aligned copy. An empty
    // sequence pointer has no row, and the row count would not say so: the rows taken in the
    // one pass over the sequences tell, fewer than the count.
    void visit(Vorn::AlignModel& model) override {
        failed = false;
        boost::shared_ptr<Vorn::Alignment> alignment = model.getAlignment();
        if (!alignment) {
            reportFailure("Failed to get alignment data");
            return;
        }
        alignment->sync();
        const HostRows rows = hostRows(*alignment);
        // Both alignment checks come before openFile(), so an alignment that cannot be written
        // never gets as far as opening the output.
        if (rows.sequences.size() != alignment->getDimension()) {
            reportFailure("Failed to get alignment data");
            return;
        }
        Zent::OutputFile out;
        if (!openFile(out))
            return;
        source.format(rows, out);
        // Reached only once format() has returned; an exception from format() skips it and unwinds
        // through out.
        finishFile(out);
    }
};

} // namespace

TextSource::TextSource(TextFormat format) : info(std::move(format)) {}

bool TextSource::handles(const char* path) const {
    // The extension is tried first, so a path that matches by name never has its content examined.
    return matchesExtension(path) || matchesContent(path);
}

const char* TextSource::getName() const {
    return info.sourceName;
}

const char* TextSource::getType(const char* path) const {
    return handles(path) ? Vorn::AlignModel::className : "";
}

Vorn::FormatList TextSource::getSupportedFormats() const {
    return Vorn::FormatList{{info.id, info.description}};
}

// The pattern is ignored: these formats read the whole file and select no sequences by name.
bool TextSource::retrieve(const char* path, Vorn::Model& model, cmn::OpContext* context,
                          const char*) {
    RowsReader reader(*this, path, context);
    model.accept(reader);
    return !reader.failed;
}

bool TextSource::save(const char* path, Vorn::Model& model, cmn::OpContext* context) {
    RowsWriter writer(*this, path, context);
    model.accept(writer);
    return !writer.failed;
}

bool TextSource::matchesExtension(const char* path) const {
    // One matching extension is enough, and a format that lists none matches no path here.
    for (const char* extension : info.extensions)
        if (Zent::matchesWholeExtension(path, extension))
            return true;
    return false;
}

bool TextSource::matchesContent(const char*) const {
    // Recognises nothing by content, so with this version handles() rests on the extension alone.
    return false;
}

void writePadded(Zent::OutputFile& out, const std::string& data, std::size_t start,
                 std::size_t count) {
    // Writes exactly count bytes, with '-' for those past the row's end. With 70 residues, start
    // 60 and count 20, held is 10 and ten dashes follow; with start 80, held is 0 and all twenty
    // are dashes. Comparing start with the size first keeps the unsigned subtraction from wrapping
    // round. The caller limits count to the alignment's length, as nothing here knows it.
    const std::size_t held = start < data.size() ? std::min(count, data.size() - start) : 0;
    out.write(data.data() + start, held);
    if (held < count)
        out.write(std::string(count - held, '-'));
}

} // namespace Alnconv
