#ifndef ZENT_TESTS_INTEROP_JSONREPORT_H
#define ZENT_TESTS_INTEROP_JSONREPORT_H

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <ostream>
#include <string>

namespace ZentInterop {

// What one retrieve or save gave, as one JSON object for the test drivers.
struct Outcome {
    bool ok = false;
    bool threw = false;
    std::string exception;
};

// Bytes above 127 are written as \u00XX, so the report stays valid UTF-8 whatever a file held;
// the drivers read such text back as Latin-1.
std::string jsonString(const std::string& text);

// {"ok":..,"messages":[..],"exception":..,"alignment":{class, sequences, phydata} or null,
//  "sourceFormat":..,"sourceName":..}
void writeReport(std::ostream& out, const Outcome& outcome, const cmn::OpContext& context,
                 const Vorn::AlignModel& model);

} // namespace ZentInterop

#endif
