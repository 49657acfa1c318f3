/*
 * Reads and writes a model's alignment as whole text files, with parse() and format() of the
 * TextSource doing the part that differs by format. retrieve() and save() build a visitor, let the
 * model accept it and turn its failed flag into their result. Reading goes from the file's text
 * through a RowSet to a new alignment; writing takes a RowSet from the model and sends it through
 * a TextOutput. Messages go to the context, so a caller that passes none learns only that the call
 * failed.
 */
#include "tools/TextSource.h"

#include "tools/TextInput.h"

#include "VornCommon/OpContext.h"
#include "VornCommon/Visitor.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <utility>

namespace Alnconv {

namespace {

void reportTo(cmn::OpContext* context, const std::string& message) {
    if (context) {
        context->error(message);
        context->fail(true);
    }
}

bool equalNoCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b))
        return false;
    // The casts matter: tolower is undefined for the negative values a plain char can hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The host stores a sequence's length as an unsigned count.
const std::string* overlongName(const RowSet& rows) {
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        if (rows.rows[i].size() > UINT_MAX)
            return &rows.names[i];
    return nullptr;
}

// What the reader and the writer share: the borrowed source, path and context, and the
// failed flag that retrieve() and save() turn into their result.
class RowsVisitor : public Common::VisitorBase, public Common::Visitor<Vorn::AlignModel> {
public:
    RowsVisitor(const TextSource& source, const char* path, cmn::OpContext* context)
        : source(source), path(path), context(context) {}

    bool failed = false;

protected:
    void reportFailure(const std::string& message) {
        reportTo(context, message);
        failed = true;
    }

    const TextSource& source;
    const char* path;
    cmn::OpContext* context;
};

class RowsReader : public RowsVisitor {
public:
    using RowsVisitor::RowsVisitor;

    void visit(Vorn::AlignModel& model) override {
        failed = false;
        RowSet rows;
        // The alignment is set only after the whole read has succeeded, so a failed read leaves
        // the model's alignment as it was.
        if (read(rows))
            model.setAlignment(makeAlignment(rows));
    }

private:
    bool read(RowSet& rows) {
        std::string text;
        switch (readWholeFile(path, text)) {
        case FileRead::CannotOpen:
            reportFailure("Failed to open URL: " + std::string(path));
            return false;
        case FileRead::CannotRead:
            reportFailure("Failed to read URL: " + std::string(path));
            return false;
        case FileRead::Done:
            break;
        }
        std::string problem;
        // The lengths are checked only on rows that parsed, so a parse problem is never
        // overwritten.
        if (!source.parse(text, rows, problem) || !checkLengths(rows, problem)) {
            // The specific reason goes out first, then the general line that names the format and
            // the path.
            reportFailure(problem);
            reportFailure("Failed to read " + std::string(source.textFormat().dataName) +
                          " data for URL: " + path);
            return false;
        }
        return true;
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

    void visit(Vorn::AlignModel& model) override {
        failed = false;
        RowSet rows;
        // The rows are taken before the file is opened, because opening empties it: a model
        // without alignment data leaves an existing file untouched.
        if (!takeRows(model, rows)) {
            reportFailure("Failed to get alignment data");
            return;
        }
        TextOutput out;
        if (!out.open(path)) {
            reportFailure("Failed to open URL: " + std::string(path));
            return;
        }
        source.format(rows, out);
        // The writes return nothing, so finish() is the one place where a full disk or another
        // write error shows.
        if (!out.finish())
            reportFailure("Failed to write URL: " + std::string(path));
    }
};

} // namespace

TextSource::TextSource(TextFormat format) : info(std::move(format)) {}

bool TextSource::handles(const char* path) const {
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
    // Takes the text after the last dot, so "a.b.PHY" is compared as "PHY", whatever the case.
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return false;
    for (const std::string& extension : info.extensions)
        if (equalNoCase(extension, dot + 1))
            return true;
    return false;
}

bool TextSource::matchesContent(const char*) const {
    // With this answer handles() rests on the extension alone.
    return false;
}

} // namespace Alnconv
