#include "python/bridge/FileAccess.h"

#include "tools/CarriedSets.h"
#include "tools/FormatNames.h"
#include "tools/Formats.h"
#include "tools/ForwardedInput.h"
#include "tools/GivenRows.h"

#include "VornCommon/OpContext.h"

#include <cerrno>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

namespace ZentPy {

namespace {

using Alnconv::Format;

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

Outcome failed(Failure failure, std::vector<std::string> messages) {
    Outcome outcome;
    outcome.failure = failure;
    outcome.messages = std::move(messages);
    return outcome;
}

// A source may throw (the MSF archive does on a broken file): that is its failure too, said
// after the context's messages.
// notes, when given, takes what a call that succeeded said all the same (the Stockholm
// reader's alignments left).
template <class Call>
std::vector<std::string> failuresOf(Call call, const std::string& what,
                                    std::vector<std::string>* notes = nullptr) {
    cmn::OpContext context;
    std::string thrown;
    try {
        if (call(&context)) {
            if (notes)
                *notes = context.messages();
            return {};
        }
    } catch (const std::exception& error) {
        thrown = *error.what() ? error.what() : "unknown error";
    } catch (...) {
        thrown = "unknown error";
    }
    std::vector<std::string> messages = context.messages();
    if (!thrown.empty())
        messages.push_back(thrown);
    if (messages.empty())
        messages.push_back("could not " + what + " (no reason given)");
    return messages;
}

// The text with every whole occurrence of path put as name; a path followed by a digit is
// another descriptor's.
std::string renamed(const std::string& text, const std::string& path, const std::string& name) {
    std::string result;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(path, from)) != std::string::npos;) {
        const std::size_t end = at + path.size();
        const bool whole = end == text.size() || text[end] < '0' || text[end] > '9';
        result.append(text, from, at - from).append(whole ? name : path);
        from = end;
    }
    return result.append(text, from, std::string::npos);
}

const Format* namedFormat(const std::string& name, Outcome& outcome) {
    if (const Format* format = Alnconv::formatNamed(name))
        return format;
    outcome = failed(Failure::Usage,
                     {"unknown format " + quoted(name) + " (choose " + Alnconv::formatNames(false) +
                      "; other names: " + Alnconv::otherFormatNames() + ")"});
    return nullptr;
}

// The name as a path that cannot be looked at, or a folder, is refused before any reader sees
// it, with the system's reason; what a reader cannot open it says in its own words.
bool lookable(const std::string& path, Outcome& outcome) {
    struct stat info;
    const int error = stat(path.c_str(), &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    if (error == 0)
        return true;
    outcome.failure = Failure::Missing;
    outcome.error = error;
    return false;
}

// Why path cannot take a new file, as the system says it, for Python's own exception: the path
// a folder, its folder missing, no folder, or not writable; 0 when none of these is so (a full
// disk, a failed write), which only the writer's messages tell.
int whyUnwritable(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return EISDIR;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (stat(folder.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    return access(folder.c_str(), W_OK | X_OK) != 0 ? errno : 0;
}

class Reading {
public:
    Reading(const std::string& path, const std::string& shownName)
        : path(path), shownName(shownName) {}

    Outcome run(const std::string& formatName, Table& table) {
        Outcome outcome;
        const Format* chosen = nullptr;
        if (!formatName.empty() && !(chosen = namedFormat(formatName, outcome)))
            return outcome;
        if (!lookable(path, outcome))
            return outcome;
        std::string problem;
        if (!input.open(path.c_str(), problem))
            return failed(Failure::Content, {shown(problem)});
        const Format* format = chosen ? chosen : detected();
        if (!format)
            return failed(Failure::Content,
                          {"cannot tell the format of " + quoted(shownName) +
                           "; name it with format= (" + Alnconv::formatNames(false) + ")"});
        return read(*format, chosen != nullptr, table);
    }

private:
    const Format* detected() const {
        const std::string extension = shownName == path ? input.name() : shownName;
        return Alnconv::inputFormatOf(extension.c_str(), input.headPath());
    }

    // An input cut short on its way fails as such, whatever its reader made of the part
    // that came. A file its format's reader refuses that the format's alternative reads
    // cleanly (relaxed PHYLIP under a .phy name) is read as the alternative, with a note.
    Outcome read(const Format& format, bool named, Table& table) {
        std::string problem;
        if (!input.startReading(problem))
            return failed(Failure::Content, {shown(problem)});
        Vorn::AlignModel model(path);
        Alnconv::CarriedSets sets;
        std::vector<std::string> notes;
        std::vector<std::string> messages = retrieved(format, model, &sets, &notes);
        if (!input.finishReading(problem))
            return failed(Failure::Content, {shown(problem)});
        Outcome outcome;
        if (!input.checkedToEnd())
            outcome.messages.push_back("the end of " + quoted(shownName) +
                                       " was not checked: more than 1 GiB of it follows the "
                                       "data read");
        const Format* readAs = &format;
        if (!messages.empty())
            readAs = named ? nullptr : alternativeReading(format, model);
        if (readAs && readAs != &format)
            outcome.messages.insert(outcome.messages.begin(),
                                    std::string(format.title) + "'s reader refuses " +
                                        quoted(shownName) + ": read as " + readAs->title);
        if (!readAs) {
            for (std::string& message : messages)
                message = shown(input.underItsName(message));
            return failed(Failure::Content, std::move(messages));
        }
        for (const std::string& note : notes)
            outcome.messages.push_back(shown(input.underItsName(note)));
        table = Table::fromModel(model, readAs->name);
        if (readAs == &format) {
            sets.warnDropped(shownName, outcome.messages);
            table.setSets(std::move(sets.record));
        }
        return outcome;
    }

    // The input's own read keeps its character sets; the alternative's, a second try, does not.
    std::vector<std::string> retrieved(const Format& format, Vorn::AlignModel& model,
                                       Alnconv::CarriedSets* kept = nullptr,
                                       std::vector<std::string>* notes = nullptr) const {
        return failuresOf(
            [&](cmn::OpContext* context) {
                return kept ? kept->retrieve(format, input.path(), model, context, nullptr)
                            : format.source.retrieve(input.path(), model, context, nullptr);
            },
            "read " + quoted(shownName) + " as " + format.title, notes);
    }

    const Format* alternativeReading(const Format& format, Vorn::AlignModel& model) const {
        const Format* alternative = format.alternative && input.rereadable()
                                        ? Alnconv::formatNamed(format.alternative)
                                        : nullptr;
        std::string refusal;
        if (!alternative || !retrieved(*alternative, model).empty() ||
            Alnconv::refusedResidue(*model.getAlignment(), format, refusal))
            return nullptr;
        return alternative;
    }

    std::string shown(const std::string& message) const {
        return shownName == path ? message : renamed(message, path, shownName);
    }

    const std::string& path;
    const std::string& shownName;
    Alnconv::ForwardedInput input;
};

const Format* targetFormat(const std::string& path, const std::string& name, Outcome& outcome) {
    const Format* format = name.empty() ? Alnconv::outputFormatOf(path.c_str()) : nullptr;
    if (!name.empty() && !(format = namedFormat(name, outcome)))
        return nullptr;
    if (!format)
        outcome = failed(Failure::Usage, {"cannot tell the format of " + quoted(path) +
                                          " from its name; name it with format= (" +
                                          Alnconv::formatNames(true) + ")"});
    else if (!format->writable)
        outcome = failed(Failure::Usage, {"cannot write " + std::string(format->title) +
                                          " files (choose " + Alnconv::formatNames(true) + ")"});
    return format && format->writable ? format : nullptr;
}

} // namespace

Outcome readTable(const std::string& path, const std::string& shownName, const std::string& format,
                  Table& table) {
    return Reading(path, shownName).run(format, table);
}

Outcome writeTable(const Table& table, const TableRows& rows, const std::string& path,
                   const WriteOptions& options) {
    Outcome outcome;
    const Format* format = targetFormat(path, options.format, outcome);
    if (!format)
        return outcome;
    if (rows.count() == 0 || rows.length() == 0)
        return failed(Failure::Content,
                      {std::string("the alignment holds no ") +
                       (rows.count() == 0 ? "sequences" : "residues") + ": nothing to write"});
    const Format& form = Alnconv::writtenForm(*format, options.fit);
    // A writer that takes the rows beside the model is spared the two copies of them, into
    // host sequences and the host's aligned rows; the fitting then sees the names and tree.
    const bool rowsBeside = Alnconv::writesGivenRows(form, rows, options.fit);
    Vorn::AlignModel model(path);
    table.fill(model, rowsBeside ? nullptr : &rows);
    const std::string treeRefused = Alnconv::leaveOutRefusedTree(model, form, options.fit);
    if (!treeRefused.empty())
        outcome.messages.push_back("the tree is not written: " + treeRefused);
    std::string problem;
    if (!Alnconv::fitToTarget(model, form, options.fit, outcome.messages, problem))
        return failed(Failure::Content, {problem});
    const std::string treeLost = Alnconv::treeLeftOut(*model.getAlignment(), form);
    if (!treeLost.empty())
        outcome.messages.push_back("the tree is not written: " + treeLost);
    Alnconv::CarriedSets sets;
    sets.record = table.sets();
    const std::string setsLost = Alnconv::setsLeftOut(sets.record, form);
    if (!setsLost.empty())
        outcome.messages.push_back("the character sets are not written: " + setsLost);
    std::vector<std::string> failures = failuresOf(
        [&](cmn::OpContext* context) {
            return rowsBeside ? Alnconv::saveGivenRows(form, path.c_str(), model, context, rows,
                                                       sets.record)
                              : sets.save(form, path.c_str(), model, context);
        },
        "write " + quoted(path) + " as " + form.title);
    if (!failures.empty()) {
        Outcome unsaved = failed(Failure::Save, std::move(failures));
        unsaved.error = whyUnwritable(path);
        return unsaved;
    }
    return outcome;
}

std::string formatChoices(bool writableOnly) {
    return Alnconv::formatNames(writableOnly);
}

} // namespace ZentPy
