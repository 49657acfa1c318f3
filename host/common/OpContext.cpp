/*
 * Collects messages and a failed mark independently: error() does not set the mark, and
 * fail(false) removes it but still counts.
 */
#include "VornCommon/OpContext.h"

namespace cmn {

OpContext::OpContext() = default;
OpContext::~OpContext() = default;

void OpContext::error(const std::string& message) {
    errors.push_back(message);
}

void OpContext::fail(bool failed) {
    ++failCount;
    failedFlag = failed;
}

void OpContext::clear() {
    errors.clear();
    failedFlag = false;
    failCount = 0;
}

} // namespace cmn
