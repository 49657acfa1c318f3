#ifndef ZENT_NEXUS_FAILURES_H
#define ZENT_NEXUS_FAILURES_H

#include "common/Report.h"
#include "io/LineReader.h"

#include "VornCommon/OpContext.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Zent {
namespace Nexus {

// Where every part of one NEXUS read sends its failures: the caller's context, if there is
// one, and a flag the visit turns into its result. Each part reports its own message, so
// the context receives the chain innermost first. The chain opens with the line the lines
// being read stood at when the first failure came.
class Failures {
public:
    explicit Failures(cmn::OpContext* context) : context(context) {}

    void report(const std::string& message) {
        openChain();
        reportTo(context, message);
    }
    // Marks the read failed, the position sent unless a failure sent it before: for a failure
    // whose message the visit sends.
    void openChain() {
        if (!anyFailed && lines)
            reportTo(context, linePosition(std::max<std::size_t>(lines->lineNumber(), 1)));
        anyFailed = true;
    }
    bool failed() const { return anyFailed; }
    void clear() { anyFailed = false; }
    // The lines whose line number a failure reports, or none.
    void readFrom(const LineReader* reader) { lines = reader; }

private:
    cmn::OpContext* context;
    const LineReader* lines = nullptr;
    bool anyFailed = false;
};

} // namespace Nexus
} // namespace Zent

#endif
