#ifndef ALNCONV_CARRIEDSETS_H
#define ALNCONV_CARRIEDSETS_H

#include "tools/Conversion.h"
#include "tools/Formats.h"

#include "common/CharacterSets.h"

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <string>
#include <vector>

namespace Alnconv {

// The character sets of one input, read with it (frame/CharacterSetsPath.h) and carried
// beside the host's model to where the output can hold them: a target that carries sets and
// the --partitions file. Selecting sequences removes no column, so the sets stay as read.
class CarriedSets {
public:
    Zent::CharacterSets record;

    // The format's read, the sets of a format whose files hold them kept in the record.
    bool retrieve(const Format& format, const char* path, Vorn::AlignModel& model,
                  cmn::OpContext* context, const char* pattern);

    // The format's save, the record's sets written when there are any and its files hold them.
    bool save(const Format& format, const char* path, Vorn::AlignModel& model,
              cmn::OpContext* context) const;

    // Why each set of the input was dropped, as warnings naming the input.
    void warnDropped(const std::string& input, std::vector<std::string>& warnings) const;

    // Before anything is written: whether --partitions can be served (the input has sets,
    // every --partition-type names one of them); else the problem.
    bool check(const Request& request, std::string& problem) const;

    // One warning when the sets go nowhere: the target holds none and no --partitions.
    void warnUnwritten(const Format& target, const Request& request,
                       std::vector<std::string>& warnings) const;

    // The --partitions file, when one is asked for; false with the problem when it could
    // not be written, the file then as it was.
    bool writePartitionFile(const Request& request, bool protein,
                            std::vector<std::string>& warnings, std::string& problem) const;
};

// Why the target writes none of the sets ("PHYLIP files hold none"); empty when there are none
// or its files hold them.
std::string setsLeftOut(const Zent::CharacterSets& record, const Format& target);

} // namespace Alnconv

#endif
