#include "tools/Conversion.h"

#include "tools/CarriedSets.h"
#include "tools/Compression.h"
#include "tools/FileProblems.h"
#include "tools/ForwardedInput.h"
#include "tools/ForwardedOutput.h"
#include "tools/GivenRows.h"
#include "tools/SequenceRows.h"
#include "tools/Summary.h"

#include "common/RowSet.h"
#include "common/TextInput.h"

#include "frame/GivenRowsPath.h"

#include "VornCommon/Glob.h"
#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include "io/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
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
        takeOptions(formatOptions(request.fit));
        const Format* from = request.from ? request.from : detectInput();
        if (from && !mayReplaceOutput(*from))
            return 2;
        if (!from || !(from = read(*from)))
            return 1;
        if (!request.patterns.empty())
            select();
        if (request.type)
            model.setAlignment(retypedAlignment(*model.getAlignment(), *request.type));
        if (!request.output) {
            std::fputs(summaryOf(request.input, *from, model).c_str(), out);
            sayWarnings();
            return 0;
        }
        return somethingToWrite() && write(*request.to) ? 0 : 1;
    }

    void leaveAlignmentToExit() {
        static auto* left = new std::vector<boost::shared_ptr<Vorn::Alignment>>;
        left->push_back(model.getAlignment());
    }

private:
    void say(const std::string& text) const {
        const std::string named = request.nameInput ? quoted(request.input) + ": " : "";
        std::fprintf(err, "alnconv: %s%s\n", named.c_str(), text.c_str());
    }

    void sayWarnings() const {
        if (!request.quiet)
            for (const std::string& warning : warnings)
                say("warning: " + warning);
    }

    std::string quoted(const char* text) const { return "'" + std::string(text) + "'"; }

    // An input whose head shows no format may show it further on.
    const Format* detectInput() {
        std::string problem;
        do {
            if (const Format* format = inputFormatOf(input.name(), input.headPath()))
                return format;
        } while (input.holdMore(problem));
        if (!problem.empty())
            say(problem);
        else if (!saidWhyUnopenable())
            say("cannot tell the format of " + quoted(request.input) + "; name it with --from (" +
                formatNames(false) + ")");
        return nullptr;
    }

    // A command line that names an input where the output goes, as a shell pattern of inputs
    // does, would destroy it: an existing file of the input's own format is replaced only
    // when asked. Another format's file is an earlier output, made again.
    bool mayReplaceOutput(const Format& from) const {
        struct stat info;
        if (request.force || !request.output || std::strcmp(request.output, "-") == 0 ||
            stat(request.output, &info) != 0 || !S_ISREG(info.st_mode))
            return true;
        const std::string name = withoutCompressionExtension(request.output);
        if (inputFormatOf(name.c_str(), request.output) != &from)
            return true;
        say("not replacing " + quoted(request.output) + ": it is in the input's format, " +
            from.title + " (--force replaces it; --outdir DIR converts many files)");
        return false;
    }

    // The system's reason when the input cannot be opened; false when it can.
    bool saidWhyUnopenable() const {
        const std::string reason = openProblem(input.headPath());
        if (!reason.empty())
            say("cannot open " + quoted(request.input) + ": " + reason);
        return !reason.empty();
    }

    // The input's own read keeps its character sets; a read to find out does not.
    bool retrieve(const Format& format, Vorn::AlignModel& target, Outcome& outcome,
                  CarriedSets* kept = nullptr) const {
        const char* pattern = request.patterns.size() == 1 ? request.patterns[0].c_str() : nullptr;
        attempt(outcome, [&](cmn::OpContext* context) {
            return kept ? kept->retrieve(format, input.path(), target, context, pattern)
                        : format.source.retrieve(input.path(), target, context, pattern);
        });
        return outcome.ok;
    }

    // An input cut short on its way fails as such, whatever its reader made of the part
    // that came. Returns the format the input was read as; null when it was not read.
    const Format* read(const Format& format) {
        std::string problem;
        if (!input.startReading(problem)) {
            say(problem);
            return nullptr;
        }
        Outcome outcome;
        const bool done = retrieve(format, model, outcome, &sets);
        if (!input.finishReading(problem)) {
            say(problem);
            return nullptr;
        }
        if (!input.checkedToEnd())
            warnings.push_back("the end of " + quoted(request.input) +
                               " was not checked: more than 1 GiB of it follows the data read");
        if (done) {
            // A source that read part of the file says so without failing.
            for (const std::string& message : outcome.context.messages())
                warnings.push_back(input.underItsName(message));
            sets.warnDropped(request.input, warnings);
            return &format;
        }
        const Format* alternative = alternativeOf(format);
        if (alternative && !request.from && readAsAlternative(format, *alternative))
            return alternative;
        printFailure(outcome, "read " + quoted(request.input) + " as " + format.title);
        if (!saidWhyUnopenable())
            suggestAlternative(format, alternative);
        return nullptr;
    }

    // The alternative is worth trying only when the input can be read again.
    const Format* alternativeOf(const Format& format) const {
        if (!format.alternative || !input.rereadable())
            return nullptr;
        return formatNamed(format.alternative);
    }

    // A file of the format its name or content shows that the format's reader refuses and
    // its alternative reads cleanly (relaxed PHYLIP under a .phy name, as the converter
    // writes it) is read as the alternative, said on standard error.
    bool readAsAlternative(const Format& format, const Format& alternative) {
        Vorn::AlignModel scratch(request.input);
        Outcome outcome;
        if (!retrieve(alternative, scratch, outcome) ||
            refusedResidue(*scratch.getAlignment(), format, refusal))
            return false;
        model.setAlignment(scratch.getAlignment());
        if (!request.quiet)
            say("note: " + std::string(format.title) + "'s reader refuses " +
                quoted(request.input) + ": read as " + alternative.title);
        return true;
    }

    // What made this format fail may be a residue it refuses, which the alternative would
    // only carry further: then the residue is named instead.
    void suggestAlternative(const Format& format, const Format* alternative) {
        if (!refusal.empty())
            say(quoted(request.input) + " holds residues " + format.title + " refuses: " + refusal);
        else if (alternative && request.from && readsAs(*alternative))
            say(quoted(request.input) + " reads as " + alternative->title + ": try --from " +
                alternative->name);
    }

    bool readsAs(const Format& alternative) {
        Vorn::AlignModel scratch(request.input);
        Outcome outcome;
        return retrieve(alternative, scratch, outcome) &&
               !refusedResidue(*scratch.getAlignment(), *request.from, refusal);
    }

    // Every input format, not only those whose readers take a pattern. A tree that names
    // sequences left out would not read back, so it goes with them.
    void select() {
        if (!model.getAlignment())
            return;
        const Vorn::Alignment& alignment = *model.getAlignment();
        std::vector<std::unique_ptr<cmn::Glob>> globs;
        for (const std::string& pattern : request.patterns)
            globs.push_back(std::make_unique<cmn::Glob>(pattern));
        std::vector<boost::shared_ptr<Vorn::Sequence>> kept;
        boost::shared_ptr<Vorn::Sequence> sequence;
        for (unsigned i = 0; i < alignment.getDimension(); ++i) {
            alignment.getSequence(sequence, i);
            for (std::size_t g = 0; sequence && g < globs.size(); ++g)
                if (globs[g]->match(sequence->getName())) {
                    kept.push_back(sequence);
                    break;
                }
        }
        if (kept.size() == alignment.getDimension())
            return;
        if (hasTree(&alignment) && !kept.empty())
            warnings.push_back("the tree of " + quoted(request.input) +
                               " is not written: --select leaves out some of its sequences");
        model.setAlignment(rebuiltAlignment(alignment, kept, false));
    }

    // 'a', 'a' or 'b', 'a', 'b' or 'c'.
    std::string patternsShown() const {
        std::string text;
        for (std::size_t i = 0; i < request.patterns.size(); ++i)
            text += (i == 0                             ? ""
                     : i + 1 == request.patterns.size() ? " or "
                                                        : ", ") +
                    quoted(request.patterns[i].c_str());
        return text;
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
        if (count == 0 && !request.patterns.empty())
            say("no sequence of " + quoted(request.input) + " matches " + patternsShown());
        else
            say(quoted(request.input) +
                (count == 0 ? " holds no sequences" : " holds no residues") + ": nothing to write");
        return false;
    }

    bool write(const Format& target) {
        const Format& format = writtenForm(target, request.fit);
        leaveOutRefusedTree(format);
        std::string problem;
        if (!sets.check(request, problem) ||
            !fitToTarget(model, format, request.fit, warnings, problem)) {
            say(problem);
            return false;
        }
        warnAboutTree(format);
        sets.warnUnwritten(format, request, warnings);
        Outcome outcome;
        if (!saveOutput(format, outcome)) {
            printFailure(outcome, "write " + quoted(request.output) + " as " + format.title);
            return false;
        }
        const bool protein = model.getAlignment()->getSequenceClass() == Vorn::ProteinClass;
        const bool written = sets.writePartitionFile(request, protein, warnings, problem);
        sayWarnings();
        if (!written)
            say(problem);
        return written;
    }

    bool saveOutput(const Format& format, Outcome& outcome) {
        if (std::strcmp(request.output, "-") == 0)
            return saveToStandardOutput(format, outcome);
        const Compression compression = compressionNamed(request.output);
        const bool saved = compression == Compression::None
                               ? save(format, request.output, outcome)
                               : saveCompressed(format, compression, outcome);
        if (!saved)
            explainCreateFailure(outcome);
        return saved;
    }

    // A writer that could not make its file says so without the system's reason.
    void explainCreateFailure(Outcome& outcome) const {
        const std::vector<std::string> messages = outcome.context.messages();
        if (!outcome.thrown.empty() || messages.empty() ||
            messages.back() != "Failed to open URL: " + std::string(request.output))
            return;
        const std::string reason = createProblem(request.output);
        if (!reason.empty())
            outcome.thrown = "alnconv: cannot create " + quoted(request.output) + ": " + reason;
    }

    // A tree its consumers would refuse is not written at all.
    void leaveOutRefusedTree(const Format& format) {
        const std::string why = Alnconv::leaveOutRefusedTree(model, format, request.fit);
        if (!why.empty())
            warnings.push_back("the tree of " + quoted(request.input) + " is not written: " + why);
    }

    void warnAboutTree(const Format& format) {
        const std::string why = treeLeftOut(*model.getAlignment(), format);
        if (!why.empty())
            warnings.push_back("the tree of " + quoted(request.input) + " is not written: " + why);
    }

    bool save(const Format& format, const char* path, Outcome& outcome) {
        attempt(outcome, [&](cmn::OpContext* context) {
            return Zent::writesGivenRows(format.source) ? saveHeldRows(format, path, context)
                                                        : sets.save(format, path, model, context);
        });
        return outcome.ok;
    }

    // A writer that takes rows beside the model is given the sequences' own residues, which
    // the fitting has made what the target holds, spared the host's copy of them all.
    bool saveHeldRows(const Format& format, const char* path, cmn::OpContext* context) {
        const SequenceRows held(*model.getAlignment());
        if (held.count() == 0)
            return sets.save(format, path, model, context);
        return saveGivenRows(format, path, model, context, held, sets.record);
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

    // Compressed on its way to a new file beside the target, renamed over it once whole, so
    // that a failure leaves the target as it was.
    bool saveCompressed(const Format& format, Compression compression, Outcome& outcome) {
        Zent::OutputFile file;
        if (!file.open(request.output)) {
            outcome.context.error("Failed to open URL: " + std::string(request.output));
            return false;
        }
        Compressor compressor(compression, [&file](const char* bytes, std::size_t count) {
            file.write(bytes, count);
            return true;
        });
        ForwardedOutput forwarded([&compressor](const char* bytes, std::size_t count) {
            return compressor.write(bytes, count);
        });
        if (!forwarded.made()) {
            outcome.thrown = "alnconv: cannot make a pipe: " + std::string(std::strerror(errno));
            return false;
        }
        const bool saved = save(format, forwarded.path().c_str(), outcome);
        const bool delivered = forwarded.finish();
        if (!saved) {
            showPathAs(outcome, forwarded.path(), request.output);
            return false;
        }
        if (!delivered || !compressor.finish() || !file.finish()) {
            outcome.context.error("Failed to write URL: " + std::string(request.output));
            return false;
        }
        return true;
    }

    static void showPathAs(Outcome& outcome, const std::string& path, const std::string& shown) {
        std::vector<std::string> messages = outcome.context.messages();
        outcome.context.clear();
        for (const std::string& message : messages)
            outcome.context.error(withPathShownAs(message, path, shown));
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
    CarriedSets sets;
    std::vector<std::string> warnings; // said once the output is written
    std::string refusal;               // a residue that made the input's format fail, and where
};

} // namespace

int run(const Request& request, std::FILE* out, std::FILE* err, AfterRun after) {
    Conversion conversion(request, out, err);
    const int status = conversion.run();
    if (after == AfterRun::LeaveAlignmentToExit)
        conversion.leaveAlignmentToExit();
    return status;
}

} // namespace Alnconv
