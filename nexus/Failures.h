#ifndef ZENT_NEXUS_FAILURES_H
#define ZENT_NEXUS_FAILURES_H

#include "common/Report.h"

#include "VornCommon/OpContext.h"

#include <string>

namespace Zent {
namespace Nexus {

// Where every part of one NEXUS read sends its failures: the caller's context, if there is
// one, and a flag the visit turns into its result. Each part reports its own message, so
// the context receives the chain innermost first.
class Failures {
public:
    explicit Failures(cmn::OpContext* context) : context(context) {}

    void report(const std::string& message) {
        reportTo(context, message);
        anyFailed = true;
    }
    bool failed() const { return anyFailed; }
    void clear() { anyFailed = false; }

private:
    cmn::OpContext* context;
    bool anyFailed = false;
};

} // namespace Nexus
} // namespace Zent

#endif
