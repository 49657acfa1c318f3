#ifndef VORN_COMMON_GLOB_H
#define VORN_COMMON_GLOB_H

#include "VornCommon/Export.h"

#include <string>

namespace cmn {

// Shell-style wildcard matcher over a whole name: '*' any run, '?' any one byte,
// "[abc]", "[a-z]" and "[!a-z]" (or "[^a-z]") classes, '\' escapes the next byte.
class VORN_API Glob {
public:
    explicit Glob(const std::string& pattern);
    virtual ~Glob();

    bool match(const std::string& name) const;

private:
    std::string pattern;
};

} // namespace cmn

#endif
