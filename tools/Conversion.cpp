#include "tools/Conversion.h"

#include "tools/RowSet.h"
#include "tools/ScratchFile.h"
#include "tools/SpooledInput.h"
#include "tools/Summary.h"
#include "tools/TextInput.h"

#include "common/WrittenNames.h"

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace Alnconv {

namespace {

// What one call of a source left: the context's messages and the text of any exception.
struct Outcome {
    bool ok = false;
    cmn::OpContext context;
    std::string thrown;
};

// A source may throw (the MSF archive does on a broken file): that is its failure too.
template <class Call> void attempt(Outcome& outcome, Call call) {
    try {
        outcome.ok = call(&outcome.context);
    } catch (const std::exception& error) {
        outcome.ok = false;
        outcome.thrown = *error.what() ? error.what() : "unknown error";
    } catch (...) {
        outcome.ok = false;
        outcome.thrown = "unknown error";
    }
}

class Conversion {
public:
    Conversion(const Request& request, std::FILE* out, std::FILE* err)
        : request(request), out(out), err(err), model(request.input) {}

    int run() {
        std::string problem;
        if (!input.open(request.input, problem)) {
            say(problem);
            return 1;
        }
        const Format* from = request.from ? request.from : detectInput();
        if (!from || !read(*from))
            return 1;
        if (!request.output) {
            std::fputs(summaryOf(request.input, *from, model).c_str(), out);
            return 0;
        }
        return somethingToWrite() && write(*request.to) ? 0 : 1;
    }

private:
    void say(const std::string& text) const { std::fprintf(err, "alnconv: %s\n", text.c_str()); }

    std::string quoted(const char* text) const { return "'" + std::string(text) + "'"; }

    const Format* detectInput() const {
        if (const Format* format = inputFormatOf(input.name(), input.path()))
            return format;
        FileHandle file(std::fopen(input.path(), "rb"));
        if (!file)
            say("cannot open " + quoted(request.input) + ": " + std::strerror(errno));
        else
            say("cannot tell the format of " + quoted(request.input) + "; name it with --from (" +
                formatNames(false) + ")");
        return nullptr;
    }

    bool retrieve(const Format& format, Vorn::AlignModel& target, Outcome& outcome) const {
        attempt(outcome, [&](cmn::OpContext* context) {
            return format.source.retrieve(input.path(), target, context, request.pattern);
        });
        return outcome.ok;
    }

    bool read(const Format& format) {
        Outcome outcome;
        if (retrieve(format, model, outcome))
            return true;
        printFailure(outcome, "read " + quoted(request.input) + " as " + format.title);
        suggestAlternative(format);
        return false;
    }

    void suggestAlternative(const Format& format) const {
        const Format* alternative = format.alternative ? formatNamed(format.alternative) : nullptr;
        if (!alternative)
            return;
        Vorn::AlignModel scratch(request.input);
        Outcome outcome;
        if (retrieve(*alternative, scratch, outcome))
            say(quoted(request.input) + " reads as " + alternative->title + ": try --from " +
                alternative->name);
    }

    // The context's messages, innermost first, then what was thrown; a source that failed
    // without a word still gets a line.
    void printFailure(const Outcome& outcome, const std::string& what) const {
        for (const std::string& message : outcome.context.messages())
            std::fprintf(err, "%s\n", input.underItsName(message).c_str());
        if (!outcome.thrown.empty())
            std::fprintf(err, "%s\n", input.underItsName(outcome.thrown).c_str());
        if (outcome.context.messages().empty() && outcome.thrown.empty())
            say("could not " + what + " (no reason given)");
    }

    bool somethingToWrite() {
        RowSet rows;
        takeRows(model, rows);
        if (!rows.rows.empty() && !rows.rows[0].empty())
            return true;
        if (rows.rows.empty() && request.pattern)
            say("no sequence of " + quoted(request.input) + " matches " + quoted(request.pattern));
        else
            say(quoted(request.input) +
                (rows.rows.empty() ? " holds no sequences" : " holds no residues") +
                ": nothing to write");
        return false;
    }

    bool write(const Format& format) {
        const std::vector<std::string> before = sequenceNames(*model.getAlignment());
        Outcome outcome;
        bool toStandardOutput = std::strcmp(request.output, "-") == 0;
        if (!(toStandardOutput ? saveToStandardOutput(format, outcome)
                               : save(format, request.output, outcome))) {
            printFailure(outcome, "write " + quoted(request.output) + " as " + format.title);
            return false;
        }
        warnAboutNames(format, before);
        return true;
    }

    bool save(const Format& format, const char* path, Outcome& outcome) {
        attempt(outcome,
                [&](cmn::OpContext* context) { return format.source.save(path, model, context); });
        return outcome.ok;
    }

    bool saveToStandardOutput(const Format& format, Outcome& outcome) {
        ScratchFile scratch;
        if (!scratch.made()) {
            outcome.thrown =
                "alnconv: cannot make a temporary file: " + std::string(std::strerror(errno));
            return false;
        }
        if (!save(format, scratch.path().c_str(), outcome))
            return false;
        if (copyFileTo(scratch.path(), out))
            return true;
        outcome.thrown = "alnconv: cannot write to standard output";
        return false;
    }

    void warnAboutNames(const Format& format, const std::vector<std::string>& before) const {
        if (format.nameRule)
            for (const std::string& clash : Zent::nameClashes(before, format.nameRule))
                say("warning: " + clash + " (" + format.title + " names keep " +
                    std::to_string(format.nameLimit) + " characters)");
        const std::vector<std::string> after = sequenceNames(*model.getAlignment());
        for (const std::string& renamed : Zent::renamedSequences(before, after))
            say("warning: " + renamed);
    }

    const Request& request;
    std::FILE* out;
    std::FILE* err;
    Vorn::AlignModel model;
    SpooledInput input;
};

} // namespace

int run(const Request& request, std::FILE* out, std::FILE* err) {
    return Conversion(request, out, err).run();
}

} // namespace Alnconv
