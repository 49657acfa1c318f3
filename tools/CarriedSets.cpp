/*
 * Keeps an input's character sets in a record beside the alignment: retrieve fills it, and the
 * other methods only read it. Reading and saving take the set-aware route just for formats whose
 * files hold sets, and the format's plain calls otherwise. check finds out whether a --partitions
 * request can be met, and writePartitionFile later turns the same record into that file's text. An
 * empty record is turned down in check alone, so check has to come before writePartitionFile.
 */
#include "tools/CarriedSets.h"

#include "tools/FileProblems.h"
#include "tools/PartitionFile.h"

#include "frame/CharacterSetsPath.h"

#include "io/OutputFile.h"

namespace Alnconv {

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

bool CarriedSets::retrieve(const Format& format, const char* path, Vorn::AlignModel& model,
                           cmn::OpContext* context, const char* pattern) {
    if (Zent::carriesCharacterSets(format.source))
        return Zent::retrieveWithSets(format.source, path, model, context, pattern, record);
    return format.source.retrieve(path, model, context, pattern);
}

bool CarriedSets::save(const Format& format, const char* path, Vorn::AlignModel& model,
                       cmn::OpContext* context) const {
    // An empty record takes the plain save even when the format could hold sets.
    if (!record.empty() && Zent::carriesCharacterSets(format.source))
        return Zent::saveWithSets(format.source, path, model, context, record);
    return format.source.save(path, model, context);
}

void CarriedSets::warnDropped(const std::string& input, std::vector<std::string>& warnings) const {
    for (const std::string& why : record.warnings)
        warnings.push_back(quoted(input) + ": " + why);
}

bool CarriedSets::check(const Request& request, std::string& problem) const {
    if (!request.partitions)
        return true;
    if (record.empty()) {
        problem = quoted(request.input) + " holds no character sets for --partitions " +
                  quoted(request.partitions);
        return false;
    }
    PartitionTypes types{false, request.partitionTypes};
    // Only the first unknown name is reported, so several wrong ones come to light one run at a
    // time.
    std::vector<std::string> unknown = unknownTypedSets(record, types);
    if (unknown.empty())
        return true;
    problem = "--partition-type names " + quoted(unknown.front()) + ", no set of " +
              quoted(request.input) + " written to " + quoted(request.partitions);
    return false;
}

void CarriedSets::warnUnwritten(const Format& target, const Request& request,
                                std::vector<std::string>& warnings) const {
    const std::string why = setsLeftOut(record, target);
    if (!why.empty() && !request.partitions)
        warnings.push_back("the character sets of " + quoted(request.input) +
                           " are not written: " + why + " (--partitions FILE writes them)");
}

std::string setsLeftOut(const Zent::CharacterSets& record, const Format& target) {
    if (record.empty() || Zent::carriesCharacterSets(target.source))
        return std::string();
    return std::string(target.title) + " files hold none";
}

bool CarriedSets::writePartitionFile(const Request& request, bool protein,
                                     std::vector<std::string>& warnings,
                                     std::string& problem) const {
    if (!request.partitions)
        return true;
    const PartitionTypes types{protein, request.partitionTypes};
    // The text is complete before the file is opened, so a warning added while making it stays in
    // the list even when the writing then fails.
    const std::string text =
        partitionFileText(record, partitionStyleOf(request.partitions), types, warnings);
    Zent::OutputFile file;
    if (file.open(request.partitions)) {
        file.write(text);
        if (file.finish())
            return true;
    }
    // Reached when open or finish fails. When createProblem has no reason to give, the message
    // ends at the file name, without a colon.
    const std::string reason = createProblem(request.partitions);
    problem = "cannot write the partition file " + quoted(request.partitions) +
              (reason.empty() ? std::string() : ": " + reason);
    return false;
}

} // namespace Alnconv
