#ifndef VORN_COMMON_OPCONTEXT_H
#define VORN_COMMON_OPCONTEXT_H

#include "VornCommon/Export.h"

#include <string>
#include <vector>

namespace cmn {

// The record of one operation's outcome: every message reported, in order, and whether the
// operation was marked failed.
class VORN_API OpContext {
public:
    OpContext();
    virtual ~OpContext();

    virtual void error(const std::string& message);
    virtual void fail(bool failed);

    const std::vector<std::string>& messages() const { return errors; }
    bool hasFailed() const { return failedFlag; }
    // How often fail() was called; a reporter calls it once per message.
    int failCalls() const { return failCount; }
    void clear();

private:
    std::vector<std::string> errors;
    bool failedFlag = false;
    int failCount = 0;
};

} // namespace cmn

#endif
