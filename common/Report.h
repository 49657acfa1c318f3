#ifndef ZENT_COMMON_REPORT_H
#define ZENT_COMMON_REPORT_H

#include "VornCommon/OpContext.h"

#include <string>

namespace Zent {

// Sends one failure message to the caller's context, if there is one: error() with the
// message, then fail(true).
inline void reportTo(cmn::OpContext* context, const std::string& message) {
    if (context) {
        context->error(message);
        context->fail(true);
    }
}

} // namespace Zent

#endif
