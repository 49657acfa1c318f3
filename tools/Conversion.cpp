#include "tools/Conversion.h"

#include "tools/ForwardedInput.h"
#include "tools/ForwardedOutput.h"
#include "tools/RowSet.h"
#include "tools/Summary.h"
#include "tools/TextInput.h"

#include "VornCommon/Glob.h"
#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Alnconv {

namespace {

// What one call of a source left: the context's messages and the text of any exception.
struct Outcome {
    bool ok = false;
    cmn::OpContext context;
    std::string thrown;
};

// Why the file at path cannot be read, in the system's words; empty when it can.
std::string openProblem(const char* path) {
    FileHandle file(std::fopen(path, "rb"));
    if (!file)
        return std::strerror(errno);
    struct stat info;
    if (fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode))
        return std::strerror(EISDIR);
    return std::string();
}

// The converter's own sources may throw (out of memory, say): that is their failure too;
// the plug-in's return false instead.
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
        keepWholeFastaHeaders(request.fit.wholeFastaLine);
        const Format* from = request.from ? request.from : detectInput();
        if (!from || !read(*from))
            return 1;
        if (request.pattern)
            select();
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
        if (const Format* format = inputFormatOf(input.name(), input.headPath()))
            return format;
        if (!saidWhyUnopenable())
            say("cannot tell the format of " + quoted(request.input) + "; name it with --from (" +
                formatNames(false) + ")");
        return nullptr;
    }

    // The system's reason when the input cannot be opened; false when it can.
    bool saidWhyUnopenable() const {
        const std::string reason = openProblem(input.headPath());
        if (!reason.empty())
            say("cannot open " + quoted(request.input) + ": " + reason);
        return !reason.empty();
    }

    bool retrieve(const Format& format, Vorn::AlignModel& target, Outcome& outcome) const {
        attempt(outcome, [&](cmn::OpContext* context) {
            return format.source.retrieve(input.path(), target, context, request.pattern);
        });
        return outcome.ok;
    }

    // An input cut short on its way fails as such, whatever its reader made of the part
    // that came.
    bool read(const Format& format) {
        std::string problem;
        if (!input.startReading(problem)) {
            say(problem);
            return false;
        }
        Outcome outcome;
        const bool done = retrieve(format, model, outcome);
        if (!input.finishReading(problem)) {
            say(problem);
            return false;
        }
        if (done)
            return true;
        printFailure(outcome, "read " + quoted(request.input) + " as " + format.title);
        if (!saidWhyUnopenable())
            suggestAlternative(format);
        return false;
    }

    // The alternative is worth trying only when it reads the file and what made this format
    // fail was not a residue it refuses, which the alternative would only carry further. An
    // input read once is not read again to find out.
    void suggestAlternative(const Format& format) const {
        const Format* alternative = format.alternative ? formatNamed(format.alternative) : nullptr;
        if (!alternative || !input.rereadable())
            return;
        Vorn::AlignModel scratch(request.input);
        Outcome outcome;
        if (!retrieve(*alternative, scratch, outcome))
            return;
        std::string refusal;
        if (refusedResidue(*scratch.getAlignment(), format, refusal))
            say(quoted(request.input) + " holds residues " + format.title + " refuses: " + refusal);
        else
            say(quoted(request.input) + " reads as " + alternative->title + ": try --from " +
                alternative->name);
    }

    static bool refusedResidue(const Vorn::Alignment& alignment, const Format& format,
                               std::string& where) {
        for (const Vorn::Sequence* sequence : hostRows(alignment).sequences) {
            const std::string& data = sequence->getData();
            for (std::size_t i = 0; i < data.size(); ++i)
                if (!accepts(format, data[i])) {
                    where = "'" + sequence->getName() + "' has '" + shownByte(data[i]) +
                            "' in column " + std::to_string(i + 1);
                    return true;
                }
        }
        return false;
    }

    // Every input format, not only those whose readers take a pattern. A tree that names
    // sequences left out would not read back, so it goes with them.
    void select() {
        if (!model.getAlignment())
            return;
        const Vorn::Alignment& alignment = *model.getAlignment();
        cmn::Glob glob(request.pattern);
        std::vector<boost::shared_ptr<Vorn::Sequence>> kept;
        for (unsigned i = 0; i < alignment.getDimension(); ++i) {
            boost::shared_ptr<Vorn::Sequence> sequence = alignment.getSequence(i);
            if (sequence && glob.match(sequence->getName()))
                kept.push_back(sequence);
        }
        if (kept.size() == alignment.getDimension())
            return;
        if (hasTree(&alignment) && !kept.empty())
            warnings.push_back("the tree of " + quoted(request.input) +
                               " is not written: --select leaves out some of its sequences");
        model.setAlignment(rebuiltAlignment(alignment, kept, false));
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

    bool somethingToWrite() const {
        const Vorn::Alignment* alignment = model.getAlignment().get();
        const unsigned count = alignment ? alignment->getDimension() : 0;
        if (count > 0 && alignment->getLength() > 0)
            return true;
        if (count == 0 && request.pattern)
            say("no sequence of " + quoted(request.input) + " matches " + quoted(request.pattern));
        else
            say(quoted(request.input) +
                (count == 0 ? " holds no sequences" : " holds no residues") + ": nothing to write");
        return false;
    }

    bool write(const Format& format) {
        std::string problem;
        if (!fitToTarget(model, format, request.fit, warnings, problem)) {
            say(problem);
            return false;
        }
        warnAboutTree(format);
        Outcome outcome;
        bool toStandardOutput = std::strcmp(request.output, "-") == 0;
        if (!(toStandardOutput ? saveToStandardOutput(format, outcome)
                               : save(format, request.output, outcome))) {
            printFailure(outcome, "write " + quoted(request.output) + " as " + format.title);
            return false;
        }
        for (const std::string& warning : warnings)
            say("warning: " + warning);
        return true;
    }

    void warnAboutTree(const Format& format) {
        const Vorn::Alignment& alignment = *model.getAlignment();
        if (!hasTree(&alignment))
            return;
        boost::shared_ptr<Vorn::PhyData> data = alignment.getPhyData();
        if (!format.carriesTree || !format.carriesTree(alignment, *data))
            warnings.push_back(
                "the tree of " + quoted(request.input) + " is not written: " + format.title +
                (format.carriesTree ? " cannot carry this tree" : " files hold no tree"));
    }

    bool save(const Format& format, const char* path, Outcome& outcome) {
        attempt(outcome,
                [&](cmn::OpContext* context) { return format.source.save(path, model, context); });
        return outcome.ok;
    }

    // Written to the descriptor as it stands, through its own path where that is safe, else
    // through a pipe: no copy on disk either way.
    bool saveToStandardOutput(const Format& format, Outcome& outcome) {
        std::fflush(out);
        const std::string path = pathInPlace(fileno(out));
        if (path.empty())
            return saveThroughPipe(format, outcome);
        if (save(format, path.c_str(), outcome))
            return true;
        blameStandardOutput(outcome, path);
        return false;
    }

    bool saveThroughPipe(const Format& format, Outcome& outcome) {
        ForwardedOutput forwarded(fileno(out));
        if (!forwarded.made()) {
            outcome.thrown = "alnconv: cannot make a pipe: " + std::string(std::strerror(errno));
            return false;
        }
        bool saved = save(format, forwarded.path().c_str(), outcome);
        if (!forwarded.finish()) {
            outcome.thrown = standardOutputRefused;
            return false;
        }
        return saved;
    }

    // A writer names the path last when the output refused it; said in the converter's own
    // words, as when the bytes go through the pipe.
    static void blameStandardOutput(Outcome& outcome, const std::string& path) {
        std::vector<std::string> messages = outcome.context.messages();
        if (messages.empty() || (messages.back() != "Failed to write URL: " + path &&
                                 messages.back() != "Failed to open URL: " + path))
            return;
        messages.pop_back();
        outcome.context.clear();
        for (const std::string& message : messages)
            outcome.context.error(message);
        outcome.thrown = standardOutputRefused;
    }

    static constexpr const char* standardOutputRefused = "alnconv: cannot write to standard output";

    const Request& request;
    std::FILE* out;
    std::FILE* err;
    Vorn::AlignModel model;
    ForwardedInput input;
    std::vector<std::string> warnings; // said once the output is written
};

} // namespace

int run(const Request& request, std::FILE* out, std::FILE* err) {
    return Conversion(request, out, err).run();
}

} // namespace Alnconv
